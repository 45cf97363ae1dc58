/*
 * Lets the user pick a differentiated commission type, using TStaysLookupF for the search itself.
 * The constructor names the table and its code, description and value columns; the overrides copy
 * the chosen row into TypeCode, TypeName and TypeValue, reset them, or open the registry.
 */
#include "services/stays/cadBuscaComDiferenciadaU.h"

#include "platform/data/DBTables.h"
#include "services/stays/cadComissaoDiferenciadaU.h"

TcadBuscaComDiferenciadaF* cadBuscaComDiferenciadaF = nullptr;

TcadBuscaComDiferenciadaF::TcadBuscaComDiferenciadaF(QWidget* owner, TDatabase* db)
    : TStaysLookupF(owner, db,
                    {QStringLiteral("CAD_TPCOMISSAO"), QStringLiteral("TPCOMISSAO_CODIGO"),
                     QStringLiteral("TPCOMISSAO_DESCRICAO"), QStringLiteral("TPCOMISSAO_VL")},
                    QStringLiteral("Pesquisa:"))
{
    setObjectName(QStringLiteral("cadBuscaComDiferenciadaF"));
    SetCaption(QStringLiteral("Busca Comissão Diferenciada"));
    cadBuscaComDiferenciadaF = this;
    DoCreate();
}

TcadBuscaComDiferenciadaF::~TcadBuscaComDiferenciadaF()
{
    // Clears the global only while it still points here, so a newer instance keeps its own
    // registration.
    if (cadBuscaComDiferenciadaF == this) cadBuscaComDiferenciadaF = nullptr;
}

void TcadBuscaComDiferenciadaF::Starting() { TakeNothing(); }

void TcadBuscaComDiferenciadaF::Take(TQuery& row)
{
    TypeCode = row.FieldByName(QStringLiteral("TPCOMISSAO_CODIGO"))->AsInteger();
    TypeName = row.FieldByName(QStringLiteral("TPCOMISSAO_DESCRICAO"))->AsString();
    TypeValue = rtl::Currency(row.FieldByName(QStringLiteral("TPCOMISSAO_VL"))->AsFloat());
}

// A code of -1 means no type was chosen.
void TcadBuscaComDiferenciadaF::TakeNothing()
{
    TypeCode = -1;
    TypeName.clear();
    TypeValue = rtl::Currency(0);
}

void TcadBuscaComDiferenciadaF::OpenRegistry()
{
    // Modal and on the same database, so the call returns only after the registry closes.
    TcadComissaoDiferenciadaF registry(this, Db());
    registry.ShowModal();
}
