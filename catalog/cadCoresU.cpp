#include "catalog/cadCoresU.h"

#include "platform/vcl/StdCtrls.h"

// The description takes the 100 characters the animals' coat colours use too.
TcadCoresF::TcadCoresF(QWidget* owner, TDatabase* db)
    : TCodeDescRegisterF(owner, db,
                         {QStringLiteral("CAD_COR"), QStringLiteral("COR_CODIGO"), QStringLiteral("COR_DESCRICAO"),
                          QStringLiteral("COR_STATUS"), 100, true})
{
    setObjectName(QStringLiteral("cadCoresF"));
    SetCaption(QStringLiteral("Cores"));
    lblDescricao->SetCaption(QStringLiteral("cor*"));
    DoCreate();
}
