// "Duplicar" and "Devolver" of the document screen, and its "Unificar": the copy written in one
// transaction by the duplicate rules, then the screen turned to the new document; the merge
// dialog opened with the pending details discarded, and the merged document shown afterwards.

#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaColeta.h"
#include "sales/CadVendaDuplicaRules.h"
#include "sales/CadVendaU.h"

namespace {

// One-button message box for this unit; the type defaults to information, and the failure path
// below passes mtError.
void DupNotice(const QString& text, TMsgDlgType type = mtInformation)
{
    MessageDlg(text, type, {mbOK}, QStringLiteral("ATENÇÃO"));
}

} // namespace

// One button serves two operations. In PurchaseMode it returns the purchase document, otherwise it
// duplicates it; the flag picks the question, c.Devolver, the error text and whether the new
// document is left in edit. The screen turns to the new document only after Duplica has returned,
// so a refusal or a failure leaves it on the source.
void TcadVendaF::btnDuplicarClick(TObject*)
{
    TTable* h = tbClientes;
    // Duplica receives only the document number and the database, so values still being typed in
    // the header would not reach the copy; a header in edit is therefore refused without a
    // message.
    if (!h->Active() || h->IsEmpty() || HeaderEditing()) return;
    const bool purchase = principalF && principalF->PurchaseMode;
    const QString question = purchase ? QStringLiteral("Tem certeza que deseja devolver esta nota?")
                                      : QStringLiteral("Tem certeza que deseja duplicar?");
    if (MessageDlg(question, mtConfirmation, {mbYes, mbNo}, QStringLiteral("Informação"),
                   {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}}) != mrYes)
        return;
    // Header, lines, referenced key and stock in one transaction.
    CadVendaDuplica::TContexto c;
    c.Devolver = purchase;
    c.UsuarioCodigo = dadosF ? dadosF->UserCode : 0;
    c.RamoAtividade = RamoAtividade();
    c.UfEmpresa = CompanyText("ESTADO");
    // The supplier's state is looked up only for a return; for a duplicate UfFornecedor keeps its
    // initial value.
    if (purchase)
        c.UfFornecedor = CadVendaDuplica::UfCliente(*db_, h->FieldByName(QStringLiteral("COD_CLIENTE"))->Value());
    CadVendaDuplica::TEstoque estoque;
    // Stock moves for one business only, and only if the company has not opted out: "LOJA DE
    // ROUPA" with NAOCONTROLAESTOQUE blank gives true, with "S" gives false, and another business
    // gives false whatever the setting.
    estoque.Mover =
        c.RamoAtividade == QLatin1String("LOJA DE ROUPA") && CompanyText("NAOCONTROLAESTOQUE") != QLatin1String("S");
    estoque.UltimoCusto = CompanyText("ULTIMOCUSTO") == QLatin1String("S");
    CadVendaDuplica::TResultado r;
    try {
        r = CadVendaDuplica::Duplica(*db_, h->FieldByName(QStringLiteral("NOTA_FISCAL"))->AsInteger(), c, estoque);
    } catch (const std::exception& e) {
        const QString message = QString::fromUtf8(e.what());
        // A message with the "ESTOQUE - " prefix is also handed to ArquivoErro; the user sees the
        // notice in both cases.
        if (message.startsWith(QStringLiteral("ESTOQUE - "))) CadVendaColeta::ArquivoErro(message);
        DupNotice((purchase ? QStringLiteral("Não foi possível devolver a nota; nada foi gravado.\r")
                            : QStringLiteral("Não foi possível duplicar o documento; nada foi gravado.\r")) +
                      message,
                  mtError);
        return;
    }
    {
        // The inner block ends the guard's life right after the filter, before
        // tbClientesAfterScroll is called by hand for the new document.
        TcadVendaBusy busy(Ocupado);
        CadVendaColeta::FiltraDocumento(*h, r.NotaFiscal);
    }
    tbClientesAfterScroll(h);
    // The return is held in edit to be completed and saved; its referenced key is written.
    if (purchase) {
        for (TButton* b : {btnNovo, btnAlterar, btnExcluir, btnImpCupom, btnNfe, btnNfce, btnNfse, btnCte, btnMdfe})
            b->SetEnabled(false);
        for (TButton* b : {btnSalvar, btnCancelar, btnFunrural, btnRessomar}) b->SetEnabled(true);
        BotoesImportacao(true);
        ModoAlteracao = true;
        // The filter has already moved the table, so both values come from the new document; they
        // are taken before h->Edit().
        OrcamentoAoAlterar = CampoTexto(h, "NR_ORCAMENTO");
        NotaAtual = CampoTexto(h, "NOTA_FISCAL");
        Cancelando = false;
        HabilitaTodos();
        h->Edit();
        if (tbColunas->Active() && tbColunas->CachedUpdates() && tbColunas->UpdatesPending()) tbColunas->ApplyUpdates();
    }
    VerificaEntradaSaida();
    SequenciaVenda();
    if (purchase) Label1DblClick(nullptr);
}

// The availability test comes before the first discard, so when the merge screen cannot open the
// document and its pending details stay as they are. After it the details go first, then the
// header edit, then the dialog opens.
void TcadVendaF::suiButton41Click(TObject*)
{
    if (!PrincipalScreens::Available(ScreenOf(btnUnificar)) || !principalF) return;
    const QString business = RamoAtividade();
    if (tbOdontoGrama->Active()) CadVendaColeta::Descarta({tbOdontoGrama});
    CadVendaColeta::Descarta({tbVendaItem});
    // Removed lines on approval are dropped only for "LOJA DE ROUPA", and tbPecas below only for
    // "LAVANDERIA".
    if (business == QLatin1String("LOJA DE ROUPA")) CadVendaColeta::Descarta({tbRemovidoCondicional});
    CadVendaColeta::Descarta({tbParcelas, tbPagar, tbDevolucao, tbTransporte, tbMDFe});
    if (business == QLatin1String("LAVANDERIA")) CadVendaColeta::Descarta({tbPecas});
    Ocupado = false;
    if (HeaderEditing()) tbClientes->Cancel();
    PrincipalScreens::Open(ScreenOf(btnUnificar), *principalF);
}

void TcadVendaF::MostraUnificada(int notaFiscal)
{
    if (RamoAtividade() != QStringLiteral("CAÇAMBAS") && !tbClientes->Active()) OpenDataSets();
    {
        TcadVendaBusy busy(Ocupado);
        CadVendaColeta::FiltraDocumento(*tbClientes, notaFiscal);
        // Rereads the row after the filter, so a header that was already open shows what the merge
        // stored rather than its earlier values.
        tbClientes->Refresh();
    }
    DesabilitaTodos();
    TrocaLabel();
    tbClientesAfterScroll(tbClientes);
    CarregandoDeFora = false;
    // Runs after tbClientesAfterScroll, so these three buttons end disabled whatever state that
    // call left them in.
    for (TButton* b : {btnSalvar, btnCancelar, btnRessomar}) b->SetEnabled(false);
}
