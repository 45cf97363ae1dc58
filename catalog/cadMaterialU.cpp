/*
 * Sets up the shared code-and-description register for CAD_MATERIAL: the base class receives the
 * table and column names, and the constructor body adds only the form's name and captions.
 */
#include "catalog/cadMaterialU.h"

#include "platform/vcl/StdCtrls.h"

TcadMaterialF::TcadMaterialF(QWidget* owner, TDatabase* db)
    : TCodeDescRegisterF(owner, db,
                         {QStringLiteral("CAD_MATERIAL"), QStringLiteral("MATERIAL_CODIGO"),
                          QStringLiteral("MATERIAL_DESCRICAO"), QStringLiteral("MATERIAL_STATUS"), 60, true})
{
    setObjectName(QStringLiteral("cadMaterialF"));
    SetCaption(QStringLiteral("Materiais"));
    lblDescricao->SetCaption(QStringLiteral("Material*"));
    DoCreate();
}
