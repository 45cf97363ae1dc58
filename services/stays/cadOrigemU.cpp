/*
 * Binds the shared code-and-description register to the table CAD_ORIGEM; the constructor passes
 * the names to the base class and adds no behaviour of its own.
 */
#include "services/stays/cadOrigemU.h"

#include "platform/vcl/StdCtrls.h"

TcadOrigemF::TcadOrigemF(QWidget* owner, TDatabase* db)
    : TCodeDescRegisterF(owner, db,
                         {QStringLiteral("CAD_ORIGEM"), QStringLiteral("ORIGEM_CODIGO"),
                          QStringLiteral("ORIGEM_DESCRICAO"), QString(), 100, true})
{
    setObjectName(QStringLiteral("cadOrigemF"));
    SetCaption(QStringLiteral("Tabela de Origem"));
    DoCreate();
}
