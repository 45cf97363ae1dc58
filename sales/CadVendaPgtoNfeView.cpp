/*
 * Runs the payment tab by moving data between its inputs, the rules and the document's drafts.
 * Adiciona gathers the inputs into a TEntrada, has the rules check it and appends the resulting
 * row; Exclui removes the current one. Both end in Soma, which totals the rows and clears the
 * inputs. The total is kept only as the text of its edit, which the next Adiciona reads back for
 * the limit check, so Soma must follow every change of the rows. The administrator combo and
 * cnpjs_ are filled together and share their positions.
 */
#include "sales/CadVendaPgtoNfeView.h"

#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/FormFile.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaDetalhesEscrita.h"
#include "sales/CadVendaItemDados.h"
#include "sales/CadVendaLinhasEscrita.h"
#include "sales/CadVendaParcelasDados.h"
#include "sales/CadVendaPgtoNfeRules.h"
#include "sales/CadVendaTela.h"
#include "sales/ControlKeys.h"

#include <iterator>

namespace CadVendaPgtoNfe {

namespace {

namespace G = CadVendaPgtoNfeRules;
namespace PD = CadVendaParcelasDados;

// Reads Brazilian notation: "1.234,56" becomes "1234.56". The dots must go before the comma turns
// into one, or the decimal point would be removed too. Empty or unreadable text gives zero.
rtl::Currency Money(const QString& text)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? rtl::Currency(v) : rtl::Currency();
}

QString MoneyText(rtl::Currency v) { return rtl::FormatCurr(QStringLiteral("###,###,#0.00"), v); }

template <class T> void Find(const QObject& owner, T*& field, const char* name)
{
    vcl::AssignField(field, vcl::detail::FindFormObject(owner, name), name, name);
}

template <class T> void FindMenu(const QObject& owner, T*& field, const char* name)
{
    vcl::AssignMenu(field, owner, name, name);
}

} // namespace

// The form file has to be loaded first, since the searches by name look for the objects it creates
// under the owner.
void TUi::Setup(QObject* owner, QWidget* page)
{
    vcl::LoadFormFile(owner, page, QStringLiteral(":/forms/sales/CadVendaUPgtoNfe.dfm"));
    const QObject& o = *owner;
    Find(o, cbPgtoNfe, "cbPgtoNfe");
    Find(o, edtPgtoTotalLiquido, "edtPgtoTotalLiquido");
    Find(o, edtPgtoValor, "edtPgtoValor");
    Find(o, edtPgtoVencimento, "edtPgtoVencimento");
    Find(o, cbAdmCartao, "cbAdmCartao");
    Find(o, cbBandeira, "cbBandeira");
    Find(o, edtPgtoAutorizacao, "edtPgtoAutorizacao");
    Find(o, btnPgtoAdicionar, "btnPgtoAdicionar");
    Find(o, btnPgtoNovo, "btnPgtoNovo");
    Find(o, edtTotalPgto, "edtTotalPgto");
    Find(o, gridPgtoNfe, "gridPgtoNfe");
    FindMenu(o, PopupPgtoNfe, "PopupPgtoNfe");
    FindMenu(o, mnuPgtoExcluir, "mnuPgtoExcluir");
    // The items come from the rules' tables, which lets Adiciona take the code as the first two
    // characters of the chosen text.
    cbPgtoNfe->Items().SetText(G::FormaItens().join(QLatin1Char('\n')));
    cbPgtoNfe->SetItemIndex(-1);
    cbBandeira->Items().SetText(G::BandeiraItens().join(QLatin1Char('\n')));
    cbBandeira->SetItemIndex(-1);
}

// NovoCadastro and Rascunhos may be left unset, as they are tested before use; the other host
// functions are called without a test and must be supplied. The handlers capture this, so the view
// must outlive their use.
TView::TView(QObject* owner, QWidget* page, TDatabase& db, TTable* payments, THost host)
    : db_(db), rows_(payments), host_(std::move(host))
{
    // Comes before the handlers because the widget pointers are null until Setup has found them.
    Ui.Setup(owner, page);
    // The grid shows the codes' names; the administrator is looked up each time a cell is drawn.
    rows_->AfterOpen = [this](TDataSet* d) { PD::TextosDosPagamentos(*d, db_); };
    Ui.cbPgtoNfe->OnChange = [this](TObject*) { FormaMudou(); };
    Ui.btnPgtoAdicionar->OnClick = [this](TObject*) { Adiciona(); };
    Ui.btnPgtoNovo->OnClick = [this](TObject*) {
        // The list is read again once the register returns, so that a newly entered administrator
        // can be picked.
        if (host_.NovoCadastro) host_.NovoCadastro();
        Administradoras();
    };
    Ui.mnuPgtoExcluir->OnClick = [this](TObject*) { Exclui(); };
    Ui.PopupPgtoNfe->OnPopup = [this](TObject*) {
        Ui.mnuPgtoExcluir->SetEnabled(rows_->Active() && !rows_->IsEmpty());
    };
    Ui.gridPgtoNfe->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        if (ControlKeys::TakeKey(key, VK_DELETE) && host_.Editing()) Exclui();
    };
}

// The total is computed afresh from the rows rather than adjusted, so it serves additions and
// removals alike. Outside a shown stay document nothing is touched, inputs included.
void TView::Soma()
{
    if (!host_.Shown()) return;
    Ui.edtTotalPgto->SetText(MoneyText(PD::TotalPagamentos(*rows_)));
    Ui.cbPgtoNfe->SetItemIndex(-1);
    // Called directly so that the card and date inputs are cleared whether or not setting the
    // index raises the combo's change event.
    FormaMudou();
    Ui.edtPgtoValor->SetText(QStringLiteral("0,00"));
}

void TView::Administradoras()
{
    if (!host_.Shown()) return;
    TComboBox* combo = Ui.cbAdmCartao;
    // Must be read before the items are cleared, as the chosen name would be gone afterwards.
    const QString remembered = combo->ItemIndex() >= 0 ? combo->Text() : QString();
    combo->Items().Clear();
    // Cleared along with the combo, so the early return for an empty list leaves no CNPJs behind
    // for names that are gone.
    cnpjs_.clear();
    const CadVendaItemDados::TListaAdministradoras list =
        CadVendaItemDados::ListaAdministradoras(CadVendaItemDados::Administradoras(db_), remembered);
    if (list.Nomes.isEmpty()) {
        MessageDlg(QStringLiteral("Favor cadastrar uma administradora de cartão!"), mtInformation, {mbOK});
        return;
    }
    for (const QString& name : list.Nomes) combo->Items().Add(name);
    cnpjs_ = list.Cnpjs;
    combo->SetItemIndex(list.Posicao);
}

void TView::FormaMudou()
{
    Ui.cbAdmCartao->SetItemIndex(-1);
    Ui.cbBandeira->SetItemIndex(-1);
    Ui.edtPgtoAutorizacao->SetText(QString());
    Ui.edtPgtoVencimento->SetText(QString());
}

// A refusal leaves the inputs and rows as they were, so the user corrects just the field that gets
// the focus.
void TView::Adiciona()
{
    G::TEntrada e;
    e.NotaFiscal = host_.NotaFiscal();
    // "03=Cartão de Crédito" gives "03"; no choice gives an empty code, which the first check
    // refuses.
    e.Forma = Ui.cbPgtoNfe->ItemIndex() >= 0 ? Ui.cbPgtoNfe->Text().left(2) : QString();
    e.Valor = Money(Ui.edtPgtoValor->Text());
    e.TotalPgto = Money(Ui.edtTotalPgto->Text());
    e.Restante = host_.Resta();
    e.RestanteTexto = Ui.edtPgtoTotalLiquido->Text();
    e.Vencimento = Ui.edtPgtoVencimento->Text();
    const int adm = Ui.cbAdmCartao->ItemIndex();
    e.Administradora = adm >= 0;
    // Without a valid position the CNPJ stays null, which Linha stores as an empty string.
    e.AdmCpfCnpj = adm >= 0 && adm < cnpjs_.size() ? cnpjs_.at(adm) : QString();
    e.Bandeira = Ui.cbBandeira->ItemIndex() >= 0 ? Ui.cbBandeira->Text().left(2) : QString();
    e.Autorizacao = Ui.edtPgtoAutorizacao->Text();
    const G::TRecusa r = G::ConfereAdicionar(e);
    if (!r.Mensagem.isEmpty()) {
        CadVendaTela::Aviso(r.Mensagem);
        // By the refusal's focus, in its order.
        TControl* const focus[] = {nullptr,        Ui.cbPgtoNfe,  Ui.edtPgtoValor,      Ui.edtPgtoVencimento,
                                   Ui.cbAdmCartao, Ui.cbBandeira, Ui.edtPgtoAutorizacao};
        // Stops the build when TFoco grows past Autorizacao without a matching control here. It
        // checks the count only; the order must still follow the enum.
        static_assert(std::size(focus) == size_t(G::TFoco::Autorizacao) + 1);
        CadVendaTela::Foco(focus[int(r.Foco)]);
        return;
    }
    if (!G::FormaCartao(e.Forma)) {
        Ui.cbAdmCartao->SetItemIndex(-1);
        Ui.cbBandeira->SetItemIndex(-1);
        Ui.edtPgtoAutorizacao->SetText(QString());
    }
    if (!G::FormaVencimento(e.Forma)) Ui.edtPgtoVencimento->SetText(QString());
    if (!rows_->Active()) rows_->Open();
    // Without drafts no row is added, yet the total is still refreshed and the inputs cleared.
    if (host_.Rascunhos) {
        // The key from its generator, as the insert's trigger would draw it: the row shown stands
        // for the stored one, so a removal after the save finds it before the document is read again.
        CadVendaDetalhes::TValores values = ColunasDe(G::Linha(e));
        values.prepend({QStringLiteral("FORMAPGTONFE_CODIGO"),
                        QVariant::fromValue(db_.GenId(QStringLiteral("GEN_FORMAPGTONFE_ID")))});
        CadVendaDetalhes::Acrescenta(*host_.Rascunhos, *rows_, values);
    }
    // Runs after the append so the new row counts: with 60,00 listed and 40,00 added, the total
    // reads 100,00 and a limit of 100,00 admits nothing more.
    Soma();
    CadVendaTela::Foco(Ui.cbPgtoNfe);
}

// The menu and the Delete key both end here, so the test for rows comes before the question and an
// empty grid asks nothing.
void TView::Exclui()
{
    if (!rows_->Active() || rows_->IsEmpty()) return;
    if (CadVendaTela::Pergunta(QStringLiteral("Tem certeza que deseja excluir?")) != mrYes) return;
    if (host_.Rascunhos) CadVendaDetalhes::Remove(*host_.Rascunhos, *rows_);
    Soma();
}

} // namespace CadVendaPgtoNfe
