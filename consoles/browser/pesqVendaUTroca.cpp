// The exchange, withdrawal, monthly plan and combination entries of the rental menu. The screen
// reads the rows, asks and hands the date dialogs of the rental area their mode through the
// screen registry; PesqVendaTroca and SaleDocumentSave write, one row per transaction.
#include "consoles/browser/PesqVendaLocacao.h"
#include "consoles/browser/PesqVendaTroca.h"
#include "consoles/browser/pesqVendaU.h"
#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

namespace {

namespace L = PesqVendaLocacao;
using E = PesqVendaLocacao::TEntrada;

// Carries the rental menu's commands from the selected rows to the database and the date dialogs.
// The handlers first refuse a closed or empty search and then work on copies of the rows, because
// a search made along the way replaces what the query holds. Commands that need dates fill the
// shared PedidoAdiarEntrega request before opening the dialog, and some read its answer from the
// same object afterwards. The others ask or write directly, showing a failed write in a dialog.
bool Sim(const QString& texto, const QString& titulo = QStringLiteral("ATENÇÃO"))
{
    return MessageDlg(texto, mtConfirmation, {mbYes, mbNo}, titulo,
                      {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}}) == mrYes;
}

// The title picks the icon, and the comparison is case-sensitive: "Atenção" gives a warning, while
// "ATENÇÃO" would give plain information.
void Aviso(const QString& texto, const QString& titulo)
{
    MessageDlg(texto, titulo == QLatin1String("Atenção") ? mtWarning : mtInformation, {mbOK}, titulo);
}

void Erro(const std::exception& e)
{
    const auto* r = dynamic_cast<const rtl::Exception*>(&e);
    MessageDlg(r ? r->Message() : QString::fromUtf8(e.what()), mtError, {mbOK});
}

// Without a main window nothing opens and nothing is reported, so callers check beforehand that
// the screen is ready.
void Abre(const QString& tela)
{
    if (principalF) PrincipalScreens::Open(tela, *principalF);
}

// Each row written on its own; the first failure is shown and stops the rows after it.
template <class F> void PorLinha(const std::vector<L::TLinhaLocacao>& linhas, F escreve)
{
    // Rows written before the failure stay written. The function then returns normally, so the
    // caller still goes on to its refresh.
    for (const L::TLinhaLocacao& l : linhas) {
        try {
            escreve(l);
        } catch (const std::exception& e) {
            Erro(e);
            return;
        }
    }
}

} // namespace

void TpesqVendaF::FazerTroca1Click()
{
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty() || !TelaLocacaoPronta(E::FazerTroca)) return;
    Timer4->SetEnabled(false);
    const L::TLinhaLocacao l = LinhaLocacao();
    // A combined pair is exchanged under its own code; any other item takes a new one first.
    int nova = 0;
    if (l.CodCombinada == 0) {
        try {
            // Must succeed before the request is filled: on failure the handler leaves, and the
            // dialog never opens for an item without its new code.
            nova = SaleDocumentSave::OrderExchange(*db_, {l.Referencia, l.Item});
        } catch (const std::exception& e) {
            Erro(e);
            return;
        }
    }
    L::PedidoAdiarEntrega() = L::PedidoTroca(l, nova, Relogio ? Relogio() : QDateTime::currentDateTime());
    Abre(L::kTelaAdiarEntrega);
}

void TpesqVendaF::FazerRetirada1Click()
{
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty() || !TelaLocacaoPronta(E::FazerRetirada)) return;
    const std::vector<L::TLinhaLocacao> linhas = LinhasLocacao();
    // Holds the key of the last row that went through the date dialog. If row A takes the date
    // dialog and row B the quantity screen, the cursor ends on A; if no row took the date dialog,
    // it stays where the loop left it.
    QVariantList guardada;
    for (const L::TLinhaLocacao& l : linhas) {
        ParceiraAberta = l.ParceiraAberta();
        const QDateTime agora = Relogio ? Relogio() : QDateTime::currentDateTime();
        // A single item, or a combined one whose partner is no longer open, goes to the date
        // dialog. A combined item with an open partner goes to the quantity screen instead.
        if (!l.Comb() || !ParceiraAberta) {
            L::PedidoAdiarEntrega() = L::PedidoRetirada(l, agora);
            Abre(L::kTelaAdiarEntrega);
            guardada = {l.Referencia, l.Item};
            AtualizaPesquisa();
        } else {
            L::TPedidoQtdeTrocada& p = L::PedidoQtdeTrocada();
            // p refers to the shared request, so it is emptied first; otherwise fields of an
            // earlier withdrawal would remain in it.
            p = {};
            p.Item = {l.Referencia, l.Item};
            p.Fim = agora;
            if (principalF && PrincipalScreens::Available(L::kTelaQtdeTrocada)) Abre(L::kTelaQtdeTrocada);
            else MessageDlg(QStringLiteral("A tela \"Retirar\" ainda não está disponível."), mtInformation, {mbOK});
            // The cursor is put on this row before its daily charge is run, since an earlier turn
            // of the loop may have left it elsewhere.
            if (qryLocaliza->Active() &&
                qryLocaliza->Locate(QStringLiteral("REFERENCIA;COD_VENDAITEM"), QVariantList{l.Referencia, l.Item}))
                DiariaDeUm();
        }
    }
    if (!guardada.isEmpty() && qryLocaliza->Active())
        qryLocaliza->Locate(QStringLiteral("REFERENCIA;COD_VENDAITEM"), guardada);
}

void TpesqVendaF::ConfirmarTroca1Click()
{
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty() || !TelaLocacaoPronta(E::ConfirmarTrocaRetirada)) return;
    // The menu entry's caption decides between confirming an exchange and confirming a withdrawal.
    // Changing how that caption is set therefore changes what gets confirmed, not just what is
    // displayed.
    const bool troca = EntradaLocacao(E::ConfirmarTrocaRetirada)->Caption() == L::kConfirmarTroca;
    const std::vector<L::TLinhaLocacao> linhas = LinhasLocacao();
    QString os, letra; // what the previous row's dialog returned
    for (const L::TLinhaLocacao& l : linhas) {
        L::PedidoAdiarEntrega() =
            L::PedidoConfirmacao(l, troca, os, letra, Relogio ? Relogio() : QDateTime::currentDateTime());
        Abre(L::kTelaAdiarEntrega);
        // Read back before the next turn overwrites the request. The first row's dialog starts
        // with both texts empty, and the second row's starts with what the first one returned.
        os = L::PedidoAdiarEntrega().OsRetirada;
        letra = L::PedidoAdiarEntrega().Letra;
    }
    DiariaDeUm();
    btnAtualizarUnidades->Click();
}

void TpesqVendaF::DesfazerTroca1Click()
{
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty()) return;
    if (!PortaoSupervisor()) return;
    if (!Sim(L::PerguntaDesfazer(LinhaLocacao()))) return;
    const std::vector<L::TLinhaLocacao> linhas = LinhasLocacao();
    L::TDesfazTroca d;
    d.ControleOS = dadosF && dadosF->HasServiceOrderControl;
    d.Usuario = dadosF ? dadosF->UserCode : 0;
    d.Agora = Relogio ? Relogio() : QDateTime::currentDateTime();
    PorLinha(linhas, [&](const L::TLinhaLocacao& l) {
        ParceiraAberta = l.ParceiraAberta();
        L::DesfazTroca(*db_, l, d);
        // Reached only when DesfazTroca didn't throw. If the first row fails, nothing was undone
        // and the next pass isn't forced by this command.
        ForcarDiarias = true;
    });
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty()) return;
    try {
        // A failure here is shown but doesn't stop the handler: the exchanges are already undone,
        // so the daily charge still has to be run.
        L::LiberaAtendimento(*db_, LinhaLocacao().Referencia);
    } catch (const std::exception& e) {
        Erro(e);
    }
    DiariaDeUm();
}

void TpesqVendaF::DesfazerConfirmacao1Click()
{
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty()) return;
    if (!PortaoSupervisor()) return;
    if (!Sim(QString::fromUtf8(L::MsgDesfazerConfirmacao))) return;
    const std::vector<L::TLinhaLocacao> linhas = LinhasLocacao();
    PorLinha(linhas, [&](const L::TLinhaLocacao& l) {
        // Comb() tells the store whether the row belongs to a combined pair.
        SaleDocumentSave::UndoExchangeConfirmation(*db_, {l.Referencia, l.Item}, l.Comb());
    });
    DiariaDeUm();
}

void TpesqVendaF::VoltarPrazo1Click()
{
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty()) return;
    if (!Sim(QString::fromUtf8(L::MsgTemCerteza))) return;
    const L::TLinhaLocacao l = LinhaLocacao();
    // A list of one row is passed to reuse PorLinha's error dialog. The search below runs after a
    // failure as well.
    PorLinha({l}, [&](const L::TLinhaLocacao& r) {
        SaleDocumentSave::BackToRentalPeriod(*db_, {r.Referencia, r.Item});
    });
    ExecutaPesquisa();
}

void TpesqVendaF::ExibirTroca1Click()
{
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty()) return;
    // The extra condition applies to a single search. It is emptied right after, so that the next
    // search shows the full result again.
    CondicaoExtra = L::CondicaoTroca(LinhaLocacao());
    ExecutaPesquisa();
    CondicaoExtra = {};
}

void TpesqVendaF::Colocarnamensalidade1Click()
{
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty()) return;
    const L::TLinhaLocacao l = LinhaLocacao();
    const SaleDocumentSave::TRentalItemKey chave{l.Referencia, l.Item};
    // The same menu entry works in both directions, and its current caption tells whether the item
    // goes on the plan or comes off it.
    if (L::ColocaNaMensalidade(EntradaLocacao(E::Mensalidade)->Caption())) {
        if (!TelaLocacaoPronta(E::Mensalidade)) return;
        L::PedidoAdiarEntrega() = L::PedidoMensalidade(l);
        Abre(L::kTelaAdiarEntrega);
        // An unconfirmed dialog skips the write but still reaches the refresh at the end, unlike
        // the error paths, which return at once.
        if (L::PedidoAdiarEntrega().Confirmado) {
            const L::TPlano plano = L::PlanoDoCliente(*db_, l.Cliente);
            // With no usable plan the item isn't put on it; the customer's record is opened
            // instead, so that the plan can be filled in and the command repeated.
            if (!plano.Configurado()) {
                Aviso(QString::fromUtf8(L::MsgConfigurarMensalidade), QStringLiteral("Informação"));
                Vercadastrodocliente1Click();
                return;
            }
            try {
                SaleDocumentSave::PutOnPlan(*db_, chave, L::PrecoMensal(plano));
            } catch (const std::exception& e) {
                Erro(e);
                return;
            }
        }
    } else {
        // The value first: the plan ends only with a value accepted.
        QString texto = L::ValorProposto(l.VlCombinada);
        if (!InputQuery(QStringLiteral("Tirar da Mensalidade"), QStringLiteral("Valor"), texto)) {
            Aviso(QString::fromUtf8(L::MsgTransacaoNaoEfetuada), QStringLiteral("Atenção"));
            return;
        }
        const std::optional<rtl::Currency> valor = L::ValorDigitado(texto);
        if (!valor) {
            Aviso(QString::fromUtf8(L::MsgValorInvalido), QStringLiteral("Atenção"));
            return;
        }
        try {
            SaleDocumentSave::TakeOffPlan(*db_, chave, *valor);
        } catch (const std::exception& e) {
            Erro(e);
            return;
        }
    }
    // The search rebuilds the grid, and Receber works on the current row. The item must therefore
    // be located first; if it is no longer listed, no receivables are run.
    AtualizaPesquisa();
    if (qryLocaliza->Active() &&
        qryLocaliza->Locate(QStringLiteral("REFERENCIA;COD_VENDAITEM"), QVariantList{l.Referencia, l.Item}))
        Receber();
}

void TpesqVendaF::ransformaremCombinada1Click()
{
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty()) return;
    if (!Sim(QString::fromUtf8(L::MsgTransformarCombinada))) return;
    const std::vector<L::TLinhaLocacao> linhas = LinhasLocacao();
    // All selected items go to the store in one call, unlike the commands that write row by row
    // through PorLinha, because the combination concerns them as a group.
    std::vector<SaleDocumentSave::TRentalItemKey> itens;
    for (const L::TLinhaLocacao& l : linhas) itens.push_back({l.Referencia, l.Item});
    SomenteUm = true;
    try {
        SaleDocumentSave::CombineRentals(*db_, itens);
    } catch (const std::exception& e) {
        Erro(e);
    }
    // Also runs after a failed combination, with SomenteUm still set; the flag is cleared only
    // after this refresh.
    AtualizaPesquisa();
    SomenteUm = false;
}
