/*
 * Supplies the columns, the statement and the result fields for a lookup of access keys; the base
 * class does the searching, timing and key handling. Each reading of the list takes its statement
 * from Statement and ends in Searched. Choose copies the current row into the public fields before
 * closing, so the caller reads them afterwards.
 */
#include "fiscal/issuing/cadBuscaChaveU.h"

#include "fiscal/issuing/cadBuscaFiscalRules.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"

TcadBuscaChaveF::TcadBuscaChaveF(QWidget* owner, TDatabase* db)
    : TcadBuscaFiscalBaseF(owner, db, QStringLiteral("cadBuscaChaveF"), QStringLiteral("Busca Chave NFE/CTE"),
                           QStringLiteral("Pesquisa:"), 900, 420)
{
    suiDBGrid3->AddColumn(QStringLiteral("DT_VENDA"), QStringLiteral("Data"), 90);
    suiDBGrid3->AddColumn(QStringLiteral("NF"), QStringLiteral("Venda"), 70);
    suiDBGrid3->AddColumn(QStringLiteral("FANTASIA"), QStringLiteral("Fantasia"), 170);
    suiDBGrid3->AddColumn(QStringLiteral("NOME_MUNICIPIO"), QString::fromUtf8("Município"), 140);
    suiDBGrid3->AddColumn(QStringLiteral("CHAVE"), QStringLiteral("Chave"), 300);
    suiDBGrid3->AddColumn(QStringLiteral("TOTAL_LIQUIDO"), QStringLiteral("Valor"), 90);
    suiDBGrid3->OnDblClick = [this](TObject* s) { suiDBGrid3DblClick(s); };
    DoCreate();
}

FuncoesU::TLookupSelect TcadBuscaChaveF::Statement() const { return cadBuscaFiscal::ChaveSelect(FlatEdit8->Text()); }

void TcadBuscaChaveF::Searched()
{
    // Set again after every reading, as the base reopens the query each time; a result without the
    // column is simply left unformatted.
    if (TField* f = qryBusca->FindField(QStringLiteral("TOTAL_LIQUIDO")))
        f->DisplayFormat = QStringLiteral("###,###,##0.00");
}

void TcadBuscaChaveF::suiDBGrid3DblClick(TObject*) { Choose(); }

void TcadBuscaChaveF::Choose()
{
    // With an empty list, Enter or a double click does nothing and the lookup stays open.
    if (!HasRow()) return;
    AccessKey = Text("CHAVE");
    // COD_IBGE and UF have no grid column; they are read straight from the query's row.
    IbgeCode = Text("COD_IBGE");
    MunicipalityName = Text("NOME_MUNICIPIO");
    StateCode = Text("UF");
    Chosen = true;
    Finish(mrOk);
}
