/*
 * Lets the user pick an insurer, with its policy and endorsement, from those of earlier manifests.
 * The typed text becomes a sound-alike select in Statement, and Prepared writes that statement to
 * a file before it runs. A double click goes through Choose, which copies the four columns of the
 * current row into the results and closes the form with mrOk.
 */
#include "fiscal/issuing/cadBuscaSeguradoraMDFEU.h"

#include "fiscal/issuing/cadBuscaFiscalRules.h"
#include "fiscal/issuing/cadNFeRules.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"

TcadBuscaSeguradoraMDFEF::TcadBuscaSeguradoraMDFEF(QWidget* owner, TDatabase* db)
    : TcadBuscaFiscalBaseF(owner, db, QStringLiteral("cadBuscaSeguradoraMDFEF"),
                           QStringLiteral("Busca Seguradora MDFE"), QStringLiteral("Pesquisa:"), 760, 400)
{
    suiDBGrid3->AddColumn(QStringLiteral("MDFE_SEG_XSEG"), QStringLiteral("Seguradora"), 240);
    suiDBGrid3->AddColumn(QStringLiteral("MDFE_SEG_CNPJ"), QStringLiteral("CNPJ"), 150);
    suiDBGrid3->AddColumn(QStringLiteral("MDFE_SEG_NAPOL"), QString::fromUtf8("Número da Apólice"), 150);
    suiDBGrid3->AddColumn(QStringLiteral("MDFE_SEG_NVER"), QString::fromUtf8("Número da Averbação"), 180);
    suiDBGrid3->OnDblClick = [this](TObject* s) { suiDBGrid3DblClick(s); };
    DoCreate();
}

FuncoesU::TLookupSelect TcadBuscaSeguradoraMDFEF::Statement() const
{
    return cadBuscaFiscal::SeguradoraSelect(FlatEdit8->Text());
}

// The statement as it is about to run, its parameters by name.
void TcadBuscaSeguradoraMDFEF::Prepared() { cadNFeRules::WriteStatementFile(qryBusca->SQL.Text()); }

void TcadBuscaSeguradoraMDFEF::suiDBGrid3DblClick(TObject*) { Choose(); }

void TcadBuscaSeguradoraMDFEF::Choose()
{
    // With no row the form stays open and the results stay untouched, so another text can be
    // tried. Chosen is set before Finish, so it already holds when the caller gets control back.
    if (!HasRow()) return;
    InsurerName = Text("MDFE_SEG_XSEG");
    InsurerCnpj = Text("MDFE_SEG_CNPJ");
    PolicyNumber = Text("MDFE_SEG_NAPOL");
    EndorsementNumber = Text("MDFE_SEG_NVER");
    Chosen = true;
    Finish(mrOk);
}
