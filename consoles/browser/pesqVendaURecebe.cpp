// The receiving and cash actions of the browser: "Receb.Parcial" (the partial-receipt dialog,
// then the settlement in its partial form), "Recebimentos" (the receivables console, then the
// sale re-totalled), "Venda", "Troco/Retirada", "Saldo Caixa" and "Controle de OS", each screen
// reached through the main window's registry.
#include "consoles/browser/PesqVendaLinhas.h"
#include "consoles/browser/PesqVendaRecebe.h"
#include "consoles/browser/pesqVendaU.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/principalU.h"
#include "finance/receivables/cadBaixaReceberU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/SalesScreens.h"
#include "services/stays/StaysCash.h"
#include "services/stays/StaysHandover.h"

namespace {

// Connects the browser's cash and receiving buttons to screens registered by name and brings their
// outcome back to the grid. RecAbre is the common way in: it opens the screen, or shows a notice
// and returns false. The receiving commands pass their data through shared request objects, filled
// before the screen opens and emptied once it returns, so a later opening starts from a blank
// request. Changes made in those screens are then picked up by a new search or by re-totalling the
// sale.
QString RecAviso(const QString& titulo)
{
    return QStringLiteral("A tela \"%1\" ainda não está disponível.").arg(titulo);
}

// A screen of another area, opened through the registry; until it registers the command says so.
bool RecAbre(const QString& tela, const QString& titulo)
{
    if (principalF && PrincipalScreens::Available(tela)) return PrincipalScreens::Open(tela, *principalF);
    MessageDlg(RecAviso(titulo), mtInformation, {mbOK});
    return false;
}

// A column the query lacks gives an invalid QVariant instead of an exception; callers then read it
// as 0 or as empty text.
QVariant RecValor(TDataSet& q, const char* campo)
{
    TField* f = q.FindField(QLatin1String(campo));
    return f ? f->Value() : QVariant();
}

} // namespace

void TpesqVendaF::CriaAcoesCaixa()
{
    btnExcluir->OnClick = [this](TObject*) { Excluir(); };
    miExcluirHotel = pmHotel->Add(QStringLiteral("Excluir (Desfazer Entrada)"));
    miExcluirHotel->OnClick = [this](TObject*) { Excluir(); };
    btnReceberParcial->OnClick = [this](TObject*) { ReceberParcial(); };
    btnRecebimentos->OnClick = [this](TObject*) { Recebimentos(); };
    btnVenda->OnClick = [this](TObject*) { Venda(); };
    auto botao = [](QWidget* pai, const char* nome, const QString& titulo, int x, int y, int w) {
        auto* b = new TButton(pai);
        b->SetName(QLatin1String(nome));
        b->SetCaption(titulo);
        b->SetBounds(x, y, w, 36);
        return b;
    };
    // The new buttons line up to the right of btnDataEntrada. If that button has Left 500 and
    // Width 90, x is 592 and btnSaldoCaixa starts at 686, two pixels after the 92-wide
    // btnTrocoRetirada ends.
    const int x = btnDataEntrada->Left() + btnDataEntrada->Width() + 2;
    btnTrocoRetirada = botao(pnlBotoes, "btnTrocoRetirada", QStringLiteral("Troco/Retirada"), x, 4, 92);
    btnSaldoCaixa = botao(pnlBotoes, "btnSaldoCaixa", QStringLiteral("Saldo Caixa"), x + 94, 4, 80);
    btnTrocoRetirada->OnClick = [this](TObject*) { TrocoRetirada(); };
    btnSaldoCaixa->OnClick = [this](TObject*) { SaldoCaixa(); };
    // In the totals bar, beside the record counter.
    btnControleOS = new TButton(this);
    btnControleOS->SetName(QStringLiteral("btnControleOS"));
    btnControleOS->SetCaption(QStringLiteral("Controle de OS"));
    // Computed once from the label's current bounds. Starting 2 pixels higher and being 4 taller
    // makes the button overhang the label by 2 pixels at the top and at the bottom.
    btnControleOS->SetBounds(lblRegistros->Left() + lblRegistros->Width() + 6, lblRegistros->Top() - 2, 110,
                             lblRegistros->Height() + 4);
    btnControleOS->OnClick = [this](TObject*) { ControleOS(); };
}

bool TpesqVendaF::ParcialDisponivel() const { return PrincipalScreens::Available(QStringLiteral("TcadBaixaParcialF")); }

void TpesqVendaF::MostraAcoesCaixa()
{
    using PesqVendaRules::TModo;
    const TModo modo = Modo();
    const bool caixa = modo == TModo::Hotel || modo == TModo::Estacionamento;
    btnTrocoRetirada->SetVisible(caixa);
    btnSaldoCaixa->SetVisible(caixa);
    // isVisibleTo(this) tells whether btnExportar would show once the form does, so the answer is
    // also right while the form itself is still hidden.
    btnControleOS->SetVisible(btnExportar->isVisibleTo(this));
    // The screens of other areas: off, with the notice, until they register.
    const bool os = PrincipalScreens::Available(QStringLiteral("TcadControleOSF"));
    btnControleOS->SetEnabled(os);
    // An empty hint replaces the notice once the screen is registered; otherwise an old notice
    // would stay on an enabled button.
    btnControleOS->SetHint(os ? QString() : RecAviso(QStringLiteral("Controle de OS")));
    btnReceberParcial->SetHint(ParcialDisponivel() ? QString() : RecAviso(QStringLiteral("Baixa Parcial")));
}

// Works in two stages: the partial-payment dialog supplies amount and text, then the settlement
// screen gets them as a request built from the same row. Without a confirmed dialog the second
// stage isn't reached.
void TpesqVendaF::ReceberParcial()
{
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty()) return;
    // Only rows whose status is exactly this text go on. A missing column reads as empty and
    // leaves here too, without a message.
    if (RecValor(*qryLocaliza, "STATUS_NOTA").toString() != QStringLiteral("ORÇAMENTO")) return;
    if (Modo() == PesqVendaRules::TModo::Hotel) StaysCash::OfferShift();
    // Cleared before the dialog, so a cancelled attempt doesn't leave the confirmation of an
    // earlier one behind.
    ParcialConfirmado = false;
    const int nota = RecValor(*qryLocaliza, "REFERENCIA").toInt();
    StaysScreens::PartialPayment() = {};
    StaysScreens::PartialPayment().Sale = nota;
    const bool aberta = RecAbre(QStringLiteral("TcadBaixaParcialF"), QStringLiteral("Baixa Parcial"));
    // A copy, taken because the shared object is emptied on the next line while amount and text
    // are still needed below.
    const StaysScreens::TPartialPayment parcial = StaysScreens::PartialPayment();
    StaysScreens::PartialPayment() = {};
    if (!aberta || !parcial.Confirmed) return;
    ParcialConfirmado = true;
    ValorParcial = parcial.Amount;
    DescricaoParcial = parcial.Text;
    const int departamento = RecValor(*qryLocaliza, "COD_DEPARTAMENTO").toInt();
    TBaixaReceberPedido& p = BaixaReceberPedido();
    p = {};
    p.Origin = BaixaReceberGrava::Origem::Parcial;
    p.Nova.NotaFiscal = nota;
    p.Nova.Parcela = PesqVendaRecebe::ProximaParcela(*db_, nota);
    p.Nova.Nf = FuncoesU::OnlyDigits(RecValor(*qryLocaliza, "NOTA_FISCAL").toString()).toInt();
    p.Nova.CodCliente = RecValor(*qryLocaliza, "COD_CLIENTE").toInt();
    p.Nova.CodDepartamento = departamento;
    p.Nova.Descricao = DescricaoParcial;
    p.Amount = ValorParcial;
    p.QuoteReference = QString::number(nota);
    p.CodDepartamento = departamento;
    if (principalF) principalF->BaixaDaVenda = false;
    // The result is ignored on purpose of order: the request is emptied and the search repeated
    // whether or not the settlement screen could be opened.
    RecAbre(QStringLiteral("TcadBaixaReceberF"), QStringLiteral("Baixar Parcela"));
    BaixaReceberPedido() = {};
    ExecutaPesquisa();
}

void TpesqVendaF::Recebimentos()
{
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty()) return;
    // A user holding the right skips the keypad. For others, a result of 0 or less from Teclado
    // ends the command before the console opens.
    if (!DireitoDoUsuario(QStringLiteral("RECEBER")) &&
        Teclado(QStringLiteral("RECEBER"), QStringLiteral("CONTAS A RECEBER")) <= 0)
        return;
    // Sale, item and received total are taken before the console opens; naLinha is the old figure
    // that Retotaliza needs for its comparison.
    const int nota = RecValor(*qryLocaliza, "REFERENCIA").toInt();
    const QString item = RecValor(*qryLocaliza, "COD_VENDAITEM").toString();
    const rtl::Currency naLinha(RecValor(*qryLocaliza, "NOTA_TOT_REC_PARCIAL").toDouble());
    SalesScreens::ConsoleRequest() = PesqVendaLinhas::PedidoRecebimentos(*qryLocaliza);
    RecAbre(QStringLiteral("TcadConsultaReceberF"), QStringLiteral("Contas a Receber"));
    SalesScreens::ConsoleRequest() = {};
    // The received total read afresh: when it moved, the sale's totals and that row's daily charges.
    if (PesqVendaRecebe::Retotaliza(*db_, nota, naLinha)) {
        // SomenteUm, ReferenciaSalva and ItemSalvo together limit AtualizarDiarias to this row, so
        // all three must be set before the call. The catch block keeps an exception from leaving
        // the limit on for the next pass.
        SomenteUm = true;
        ReferenciaSalva = QString::number(nota);
        ItemSalvo = item;
        try {
            AtualizarDiarias();
        } catch (...) {
            SomenteUm = false;
            throw;
        }
        SomenteUm = false;
        // AtualizarDiarias normally ends in a new search, so the row has to be found again by both
        // keys. An empty item is looked up as null, not as 0.
        if (qryLocaliza->Active())
            qryLocaliza->Locate(
                QStringLiteral("REFERENCIA;COD_VENDAITEM"),
                QVariantList{qlonglong(nota), item.isEmpty() ? QVariant() : QVariant(item.toLongLong())});
        ReferenciaSalva.clear();
        ItemSalvo.clear();
    }
    if (dadosF) dadosF->KeepEnterKey = false;
    if (CodigoAbrir > 0) ExecutaPesquisa();
}

void TpesqVendaF::Venda() { RecAbre(QStringLiteral("TcadVendaMercadoF"), QStringLiteral("Venda")); }

void TpesqVendaF::TrocoRetirada()
{
    if (dadosF) dadosF->KeepEnterKey = false;
    // The registered movement screen sets the main window's kind and clears it afterwards.
    RecAbre(QStringLiteral("TcadMovCaixaF.FUNDOS"), QStringLiteral("Movimentação de Caixa"));
}

// The open-register query is closed and reopened to see what the cash screen changed. If it now
// has no row, TimerClose is started; if the screen couldn't be opened, neither is touched.
void TpesqVendaF::SaldoCaixa()
{
    if (!RecAbre(QStringLiteral("TcadCaixaNovoF"), QStringLiteral("Caixa"))) return;
    qryCaixaAberto->Close();
    qryCaixaAberto->Open();
    if (qryCaixaAberto->IsEmpty()) TimerClose->SetEnabled(true);
}

void TpesqVendaF::ControleOS() { RecAbre(QStringLiteral("TcadControleOSF"), QStringLiteral("Controle de OS")); }
