// The browser's prints and queue jobs, the delivery state, the approval, the change of a sale's
// user and the counters: the screen takes the rows, asks the keypad and shows; the rules unit
// (PesqVendaRulesAcoes) chooses and writes.
#include "consoles/browser/cadSelecionaUsuarioU.h"
#include "consoles/browser/pesqVendaU.h"
#include "core/DadosU.h"
#include "core/SenhaTecladoU.h"
#include "core/principalServicesU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/NfcePrint.h"
#include "sales/SaleScreen.h"

#include <memory>

namespace {

namespace R = PesqVendaRules;

// Gives an empty text for a column the statement doesn't have, so the state columns read through
// it are optional. REFERENCIA and NF_EMISSOR go through FieldByName and are dereferenced
// unchecked, so the search must select them.
QString Texto(TDataSet& ds, const char* campo)
{
    TField* f = ds.FindField(QLatin1String(campo));
    return f ? f->AsString() : QString();
}

// The current row as the jobs read it.
PesqVendaRules::TLinhaFila LinhaFila(TDataSet& ds)
{
    R::TLinhaFila l;
    l.Referencia = ds.FieldByName(QStringLiteral("REFERENCIA"))->AsInteger();
    l.NfEmissor = ds.FieldByName(QStringLiteral("NF_EMISSOR"))->Value();
    l.StatusNota = Texto(ds, "STATUS_NOTA");
    l.Transmitida = Texto(ds, "NFSE_TRANSMITIDA");
    l.Excluido = Texto(ds, "EXCLUIDO");
    return l;
}

void Informa(const QString& texto) { MessageDlg(texto, mtInformation, {mbOK}, QStringLiteral("Informação")); }

} // namespace

// Runs once, after the buttons, suiPopupMenu2, miAprovar and pnlApartamentos exist and after
// btnAtrasadas has its first handler. A second run would add the menu items again and count the
// overdue work twice per click.
void TpesqVendaF::LigaAcoes()
{
    // Overwrites whatever ImprimeNfce held, so a test sets its own function after this call.
    ImprimeNfce = [](int venda, int cliente, QString& erro) { return relNFCe::PrintSale(venda, cliente, erro); };
    btnComprovante->OnClick = [this](TObject*) { Comprovante(); };
    btnNfce->OnClick = [this](TObject*) { Nfce(); };
    btnTransmitir->OnClick = [this](TObject*) { Transmitir(); };
    btnA4->OnClick = [this](TObject*) { ImprimeNfceA4(); };

    miEntregueDescartado = suiPopupMenu2->Add(QStringLiteral("Entregue/Descartado"));
    miEntregueDescartado->SetName(QStringLiteral("miEntregueDescartado"));
    const struct {
        TMenuItem** item;
        const char* caption;
        R::TEntrega estado;
    } entregas[] = {{&miFoiEntregue, "Foi Entregue", R::TEntrega::Entregue},
                    {&miEntregaParcial, "Entrega Parcial", R::TEntrega::Parcial},
                    {&miNaoEntregue, "Não Entregue", R::TEntrega::NaoEntregue},
                    {&miDescartado, "Descartado", R::TEntrega::Descartado}};
    // Each entry holds the address of the member to fill, so one loop creates the item, stores it
    // in its field and ties it to its delivery state.
    for (const auto& e : entregas) {
        *e.item = miEntregueDescartado->Add(QString::fromUtf8(e.caption));
        // Copied out of the table because the handler outlives it: entregas is gone when this
        // method returns, so a captured reference would dangle.
        const R::TEntrega estado = e.estado;
        (*e.item)->OnClick = [this, estado](TObject*) { MarcaEntrega(estado); };
    }
    miAprovado = miAprovar->Add(QStringLiteral("Aprovado"));
    miAprovado->OnClick = [this](TObject*) { Aprovar(true); };
    miNaoAprovado = miAprovar->Add(QStringLiteral("Não Aprovado"));
    miNaoAprovado->OnClick = [this](TObject*) { Aprovar(false); };
    miTrocarUsuario = suiPopupMenu2->Add(QStringLiteral("(NOVO) Trocar de usuário"));
    miTrocarUsuario->SetName(QStringLiteral("miTrocarUsuario"));
    miTrocarUsuario->OnClick = [this](TObject*) { TrocarUsuario(); };
    miImprimirA4 = suiPopupMenu2->Add(QStringLiteral("Imprimir Venda A4"));
    miImprimirA4->SetName(QStringLiteral("miImprimirA4"));
    miUmaVia = miImprimirA4->Add(QStringLiteral("Uma Via"));
    miUmaVia->OnClick = [this](TObject*) { ImprimeVendaA4(false); };
    miDuasVias = miImprimirA4->Add(QStringLiteral("Duas Vias"));
    miDuasVias->OnClick = [this](TObject*) { ImprimeVendaA4(true); };

    // The counters of the rental bar and of the apartments panel.
    auto label = [](QWidget* parent, const char* name, const QString& caption, int x, int y, int w, int h) {
        return vcl::Make<TLabel>(parent, QLatin1String(name), caption, {x, y, w, h});
    };
    lblRetiradas = label(this, "lblRetiradas", QStringLiteral("Existem 000 retiradas"), 1000, 626, 190, 14);
    lblEntregas = label(this, "lblEntregas", QStringLiteral("Existem 000 entregas"), 1000, 641, 190, 14);
    // Shown with the units panel's count box, which Conta fills once the units list opens.
    lblDisponiveisQtde = label(pnlApartamentos, "lblDisponiveisQtde", QStringLiteral("000"), 184, 4, 14, 18);
    lblOcupadosQtde = label(pnlApartamentos, "lblOcupadosQtde", QStringLiteral("000"), 382, 4, 14, 18);
    lblDisponiveisQtde->SetVisible(false);
    lblOcupadosQtde->SetVisible(false);
    // The earlier handler is copied before OnClick is replaced, so a click still runs it first and
    // then recounts.
    const std::function<void(TObject*)> atualiza = btnAtrasadas->OnClick;
    btnAtrasadas->OnClick = [this, atualiza](TObject* s) {
        if (atualiza) atualiza(s);
        Atrasadas();
    };
}

// The numbers are zero-based grid rows while RecNo counts from 1, so each caller adds 1 back. With
// nothing selected and the cursor on record 5 the result is {4}, and SetRecNo(4 + 1) lands on
// record 5 again.
std::vector<int> TpesqVendaF::LinhasDaAcao() const
{
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty()) return {};
    std::vector<int> linhas = suiDBGrid1->SelectedRows();
    if (linhas.empty()) linhas.push_back(qryLocaliza->RecNo() - 1);
    return linhas;
}

// Reads by moving the dataset's own cursor, which stays on the last row visited; code that needs
// the current row afterwards must take it before this call.
std::vector<PesqVendaRules::TLinhaFila> TpesqVendaF::LinhasFila()
{
    std::vector<R::TLinhaFila> out;
    for (int i : LinhasDaAcao()) {
        qryLocaliza->SetRecNo(i + 1);
        out.push_back(LinhaFila(*qryLocaliza));
    }
    return out;
}

// Both register texts go to the rules unit, which picks the number; they are empty when the data
// module is missing. Without a usable number the user sees both texts in a warning and the caller
// must stop.
std::optional<int> TpesqVendaF::CaixaDaFila()
{
    const QString impressao = dadosF ? dadosF->PrinterRegisterNumber : QString();
    const QString proprio = dadosF ? dadosF->RegisterNumber : QString();
    const std::optional<int> caixa = R::CaixaFila(impressao, proprio);
    if (!caixa) MessageDlg(R::MsgCaixaFilaInvalido(impressao, proprio), mtWarning, {mbOK});
    return caixa;
}

// The register is settled before anything is written, so a refusal leaves the queue untouched.
bool TpesqVendaF::Enfileira(const std::vector<PesqVendaRules::TJob>& jobs)
{
    const std::optional<int> caixa = CaixaDaFila();
    if (!caixa) return false;
    R::Enfileira(*db_, jobs, *caixa);
    return true;
}

// Works on the current row alone, even with several rows selected, unlike Transmitir. A REFERENCIA
// of 0 queues nothing.
void TpesqVendaF::Comprovante()
{
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty()) return;
    const R::TLinhaFila l = LinhaFila(*qryLocaliza);
    if (l.Referencia > 0) Enfileira({R::JobComprovante(l)});
}

void TpesqVendaF::Nfce()
{
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty()) return;
    const R::TLinhaFila l = LinhaFila(*qryLocaliza);
    if (l.Referencia <= 0) return;
    // Checked here rather than through Enfileira because the request flag below must be raised
    // only when a job will follow. Raised before a refusal, it would stay set with no job behind
    // it.
    const std::optional<int> caixa = CaixaDaFila();
    if (!caixa) return;
    // The main window opens the fiscal document manager on this sale at the next "NFCE" event.
    if (principalF) PrincipalServices(*principalF).BrowserPrintRequest = true;
    R::Enfileira(*db_, {R::JobNfce(l)}, *caixa);
}

void TpesqVendaF::Transmitir()
{
    // The rules unit decides which of the action's rows give a job. When none does, the register
    // isn't checked either, so no warning appears.
    const std::vector<R::TJob> jobs = R::JobsTransmitir(LinhasFila());
    if (!jobs.empty()) Enfileira(jobs);
}

bool TpesqVendaF::ImprimeNfceA4()
{
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty()) return false;
    const int venda = qryLocaliza->FieldByName(QStringLiteral("REFERENCIA"))->AsInteger();
    if (venda <= 0 || !ImprimeNfce) return false;
    QString erro;
    // A message appears only when the print fails and fills erro; the earlier exits return false
    // silently.
    if (ImprimeNfce(venda, qryLocaliza->FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger(), erro)) return true;
    if (!erro.isEmpty()) MessageDlg(erro, mtError, {mbOK});
    return false;
}

void TpesqVendaF::ImprimeVendaA4(bool duasVias)
{
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty() || !principalF) return;
    // The current row is added to the selection, so with rows 2 and 4 marked and the cursor on 6,
    // three documents are printed. The row stays selected afterwards.
    suiDBGrid1->SelectRow(qryLocaliza->RecNo() - 1, true);
    for (int i : LinhasDaAcao()) {
        qryLocaliza->SetRecNo(i + 1);
        const int nota = qryLocaliza->FieldByName(QStringLiteral("REFERENCIA"))->AsInteger();
        // A pending request for a new document would compete with loading this one, so the row is
        // skipped. CarregaVenda returning true also means a sale screen exists, which is why
        // screen is used below without a null check.
        if (nota <= 0 || principalF->IncluirVendaPedido || !CarregaVenda(nota)) continue;
        const std::unique_ptr<ISaleScreen> screen = SaleScreen::Open();
        screen->PrintA4(duasVias, duasVias, false, true);
        // Cleared after each document, so an e-mail recipient left by one sale isn't carried to
        // the next.
        if (dadosF) dadosF->ReportEmailTo.clear();
        screen->Reread();
    }
}

// Collects every REFERENCIA before writing, because the row numbers are valid only for the present
// result and the search at the end replaces it. With no rows the list is empty, and the search
// still runs.
void TpesqVendaF::MarcaEntrega(PesqVendaRules::TEntrega e)
{
    std::vector<int> vendas;
    for (int i : LinhasDaAcao()) {
        qryLocaliza->SetRecNo(i + 1);
        vendas.push_back(qryLocaliza->FieldByName(QStringLiteral("REFERENCIA"))->AsInteger());
    }
    R::MarcaEntrega(*db_, vendas, e);
    ExecutaPesquisa();
}

// A logged-in supervisor authorises with their own code and sees no keypad. A closed users dataset
// or a missing SUPERVISOR column counts as not being one, so the keypad is asked. Callers treat 0
// as a refusal and write nothing.
int TpesqVendaF::AutorizaSupervisor(const QString& titulo)
{
    const int usuario = dadosF ? dadosF->UserCode : 0;
    TField* f = dadosF && dadosF->qryUsuarios->Active() ? dadosF->qryUsuarios->FindField(QStringLiteral("SUPERVISOR"))
                                                        : nullptr;
    if (f && f->AsString() == QLatin1String("S")) return usuario;
    if (PedeSenha) return PedeSenha(QStringLiteral("SUPERVISOR"), titulo);
    TSenhaTecladoF keypad;
    keypad.Permission = QStringLiteral("SUPERVISOR");
    keypad.RequestText = titulo;
    keypad.ShowModal();
    if (keypad.Refused) return 0;
    // An accepted keypad that names no one falls back to the logged-in user: with user 7 logged
    // in, an authorising code of 3 returns 3 and a code of 0 returns 7.
    return dadosF && dadosF->AuthorisingUserCode ? dadosF->AuthorisingUserCode : usuario;
}

void TpesqVendaF::Aprovar(bool aprovado)
{
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty()) return;
    // Taken before the keypad opens, so the sale written is the one the user chose even if the
    // cursor moves meanwhile.
    const int venda = qryLocaliza->FieldByName(QStringLiteral("REFERENCIA"))->AsInteger();
    const int autorizou = AutorizaSupervisor(QStringLiteral("APROVAR VENDA"));
    if (autorizou == 0) return;
    // Records both the logged-in user and the one who authorised; without the data module the
    // authoriser stands for both.
    R::Aprova(*db_, venda, aprovado, {dadosF ? dadosF->UserCode : autorizou, autorizou, QDateTime::currentDateTime()});
    AtualizaPesquisa();
    Informa(QString::fromUtf8(aprovado ? R::MsgAprovado : R::MsgNaoAprovado));
}

void TpesqVendaF::TrocarUsuario()
{
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty()) return;
    const int autorizou = AutorizaSupervisor(QStringLiteral("TROCAR USUÁRIO"));
    if (autorizou == 0) return;
    auto dialogo = std::make_unique<TcadSelecionaUsuarioF>(this, db_);
    // The dialog needs the sale, its present user and the authoriser before it is shown, since it
    // does the saving itself. Salvou tells whether it did; a cancelled dialog causes no search and
    // no message.
    dialogo->UsuarioAtual = qryLocaliza->FieldByName(QStringLiteral("USUARIO_INICIOU"))->AsInteger();
    dialogo->VendaAlvo = qryLocaliza->FieldByName(QStringLiteral("REFERENCIA"))->AsInteger();
    dialogo->Autorizou = autorizou;
    dialogo->ShowModal();
    if (!dialogo->Salvou) return;
    ExecutaPesquisa();
    Informa(QString::fromUtf8(R::MsgUsuarioAlterado));
}

// Empty or non-numeric minutes count as 0: " 30 " gives 30, "abc" gives 0. Relogio must hold a
// function, as calling an empty one throws.
void TpesqVendaF::Atrasadas()
{
    const R::TAtrasadas a = R::Atrasadas(*db_, Relogio(), edtMinutos->Text().trimmed().toInt());
    lblRetiradas->SetCaption(R::TextoRetiradas(a.Retiradas));
    lblEntregas->SetCaption(R::TextoEntregas(a.Entregas));
}

// The flag selects the state counted: true for occupied units, false for available ones. It only
// sets the captions and doesn't make the labels visible.
void TpesqVendaF::Conta()
{
    lblOcupadosQtde->SetCaption(R::TextoConta(R::ContaApartamentos(*db_, true)));
    lblDisponiveisQtde->SetCaption(R::TextoConta(R::ContaApartamentos(*db_, false)));
}

// Undoes the control for the current row's item, identified by document, sale and COD_VENDAITEM
// together. The list isn't searched again here, so the grid keeps its old values until the caller
// refreshes it.
void TpesqVendaF::DesfazControleOS()
{
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty()) return;
    R::DesfazControleOS(*db_, Texto(*qryLocaliza, "NOTA_FISCAL"),
                        qryLocaliza->FieldByName(QStringLiteral("REFERENCIA"))->AsInteger(),
                        qryLocaliza->FieldByName(QStringLiteral("COD_VENDAITEM"))->AsInteger());
}
