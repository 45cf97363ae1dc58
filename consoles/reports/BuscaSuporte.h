#pragma once
// The support copy of the last statement a screen of the sales browser or of the sales reports
// built: "c:\rivurudi\busca.txt" under the data root, replaced each time. Written only while the
// activity log is on, readable by the owner alone, and holding the statement's text without its
// parameter values.

#include <QString>

namespace BuscaSuporte {

// The file's path under the data root.
QString Caminho();
void Grava(bool activityLogOn, const QString& sql);

} // namespace BuscaSuporte
