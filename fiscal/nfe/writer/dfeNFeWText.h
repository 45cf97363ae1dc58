#pragma once
// Small text helpers shared by the NF-e writer and reader files.

#include <QString>

namespace nfe {

// Literals of these files are UTF-8.
inline QString S(const char* s) { return QString::fromUtf8(s); }

inline const QString kConteudoInvalido = QStringLiteral("Conteúdo inválido");

} // namespace nfe
