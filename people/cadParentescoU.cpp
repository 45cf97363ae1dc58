/*
 * Sets up the simple-register base for CAD_PARENTESCO and gives its grid a code and a description
 * column; all the editing is the base's.
 */
#include "people/cadParentescoU.h"

#include "platform/vcl/DBGrids.h"

TcadParentescoF::TcadParentescoF(QWidget* owner, TDatabase* db)
    : TSimpleRegisterF(owner, db,
                       {QStringLiteral("CAD_PARENTESCO"), QStringLiteral("PARENTESCO_CODIGO"),
                        QStringLiteral("GEN_PARENTESCO_ID"), QStringLiteral("PARENTESCO_DESCRICAO")})
{
    setObjectName(QStringLiteral("cadParentescoF"));
    SetCaption(QStringLiteral("Parentesco"));
    suiDBGrid1->AddColumn(QStringLiteral("PARENTESCO_CODIGO"), QStringLiteral("Código"), 80);
    suiDBGrid1->AddColumn(QStringLiteral("PARENTESCO_DESCRICAO"), QStringLiteral("Descrição"), 390);
    // Closes the construction, after the grid has its columns.
    FinishCreate();
}
