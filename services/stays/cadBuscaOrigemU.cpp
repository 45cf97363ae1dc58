/*
 * Lets the user pick an origin through the shared lookup dialog: the constructor hands
 * TStaysLookupF the table and its code and name columns, and the overrides turn the outcome into
 * OriginCode and OriginName.
 */
#include "services/stays/cadBuscaOrigemU.h"

#include "platform/data/DBTables.h"
#include "services/stays/cadOrigemU.h"

TcadBuscaOrigemF* cadBuscaOrigemF = nullptr;

TcadBuscaOrigemF::TcadBuscaOrigemF(QWidget* owner, TDatabase* db)
    : TStaysLookupF(owner, db,
                    {QStringLiteral("CAD_ORIGEM"), QStringLiteral("ORIGEM_CODIGO"), QStringLiteral("ORIGEM_DESCRICAO"),
                     QString()},
                    QStringLiteral("F2 - Pesquisa:"))
{
    setObjectName(QStringLiteral("cadBuscaOrigemF"));
    SetCaption(QStringLiteral("Busca Origem"));
    cadBuscaOrigemF = this;
    DoCreate();
}

TcadBuscaOrigemF::~TcadBuscaOrigemF()
{
    // Clears the global only if it still points here, so destroying an older dialog leaves a newer
    // one's pointer alone.
    if (cadBuscaOrigemF == this) cadBuscaOrigemF = nullptr;
}

void TcadBuscaOrigemF::Starting()
{
    OriginCode = 0;
    OriginName.clear();
}

void TcadBuscaOrigemF::Take(TQuery& row)
{
    OriginCode = row.FieldByName(QStringLiteral("ORIGEM_CODIGO"))->AsInteger();
    OriginName = row.FieldByName(QStringLiteral("ORIGEM_DESCRICAO"))->AsString();
}

void TcadBuscaOrigemF::TakeNothing()
{
    OriginCode = -1;
    OriginName.clear();
}

void TcadBuscaOrigemF::OpenRegistry()
{
    TcadOrigemF registry(this, Db());
    registry.ShowModal();
}
