/*
 * Resolves the path of the support copy and writes it, the file name being spelled out separately
 * in each function.
 */
#include "consoles/reports/BuscaSuporte.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/win/Paths.h"

namespace BuscaSuporte {

QString Caminho() { return win::MapPath(QStringLiteral("c:\\rivurudi\\busca.txt")); }

void Grava(bool activityLogOn, const QString& sql)
{
    if (activityLogOn) FuncoesU::WriteSupportFile(QStringLiteral("busca.txt"), sql);
}

} // namespace BuscaSuporte
