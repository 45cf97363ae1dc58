/*
 * Configures the shared code-and-description register for CAD_SABOR; the base class does the rest.
 */
#include "catalog/cadSaboresU.h"

#include "platform/vcl/StdCtrls.h"

TcadSaboresF::TcadSaboresF(QWidget* owner, TDatabase* db)
    : TCodeDescRegisterF(owner, db,
                         {QStringLiteral("CAD_SABOR"), QStringLiteral("SABOR_CODIGO"),
                          QStringLiteral("SABOR_DESCRICAO"), QString(), 60, false})
{
    setObjectName(QStringLiteral("cadSaboresF"));
    SetCaption(QStringLiteral("Tabela de Preço"));
    // The base constructor has already built this label, so only its text changes.
    lblDescricao->SetCaption(QStringLiteral("Descrição*"));
    DoCreate();
}
