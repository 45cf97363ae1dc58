// The console's collection history panel, "&Valor", "Copiar email" and "Exportar" with scripted
// dialogs.

#include "FinanceStation.h"
#include "core/principalU.h"
#include "finance/receivables/cadCobrancaU.h"
#include "finance/receivables/cadConsultaReceberDica.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "finance/receivables/cadReceberDialogosU.h"
#include "finance/receivables/cadRemessaBoletoU.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

namespace cobranca_tela {

namespace H = cadCobrancaU;

// Runs the real console form against a real database. Dialogs are scripted: each expectation is
// queued before the click that raises it, because the click returns only after the dialog has been
// answered, and Verify then checks the queue.
class CobrancaTela : public vcltest::TScreenTest {
protected:
    TFinanceStation st;
    std::unique_ptr<TcadConsultaReceberF> console;

    void SetUp() override
    {
        // The screens reach their data through the global dadosF, which here borrows the station's
        // module; the station keeps ownership.
        dadosF = st.dados.get();
        // Registration comes before any console is built, since Listar dereferences the result of
        // HistoricoDe without a check.
        H::RegisterScreen();
        st.AddUser(5, "ANA", "SEGREDO");
        // The right to delete is written before OpenUsuarios opens the user, so the opened record
        // already carries it.
        st.Exec("UPDATE USUARIOS SET EXCLUIR_RECEBER = 'S'");
        dadosF->OpenUsuarios("ANA");
        dadosF->UserCode = 5;
        dadosF->UserLogin = "ANA";
        st.Exec("INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, CONTA, "
                "COD_PAIS, COD_ESTADO, "
                "COD_IBGE, TITULAR, CPF_CNPJ, BOLETO_BANCO) VALUES (1, 1, 237, 'CC', '1234', '12345', 1058, '1', '1', "
                "'PADARIA', "
                "'11222333000181', 'BANCO BRADESCO')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, EMAIL, CLI_STATUS) VALUES (1, 'MARIA', "
                "'maria@loja.com.br', 'ATIVO')");
        // The boleto's 200 is the sum of instalments 101 and 102, and it is already marked as
        // sent, so the remittance page starts with none waiting.
        st.Exec("INSERT INTO CAD_BOLETO (BOLETO_CODIGO, COD_CONTAS_EMPRESA, BOLETO_NOSSONUMERO, BOLETO_VLDOCUMENTO, "
                "BOLETO_REMESSA, "
                "BOLETO_NR_REMESSA) VALUES (7, 1, 101, 200, 'S', 15)");
        // Numbers derive from the key: 101 becomes instalment 1 with invoice 501, and 103 becomes
        // instalment 3 with invoice 503. Only 101 and 102 share boleto 7; 103 has none.
        for (int rec : {101, 102, 103})
            st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, PARCELA, VL_PARCELA, VL_RECEBER, BO_RECEBIDA, "
                    "DT_VENCIMENTO, NF, "
                    "BOLETO_CODIGO) VALUES (?, 1, ?, 100, 100, 'N', '2030-04-10', ?, ?)",
                    {rec, rec - 100, QString::number(rec + 400), rec < 103 ? QVariant(7) : QVariant()});
    }
    // The console goes first, while the station's data and the registered screens it works with
    // still exist.
    void TearDown() override
    {
        console.reset();
        PrincipalScreens::Reset();
        vcltest::TScreenTest::TearDown();
    }
    // Opens a console showing open instalments only, selects the given ones and returns its
    // history panel. Calling it again destroys the previous console, so a panel reference from an
    // earlier call must not be used after that.
    H::THistorico& Listar(const QList<int>& selecionadas)
    {
        console = std::make_unique<TcadConsultaReceberF>(nullptr);
        // Both flags are set before the form is shown, because the listing is filtered as it
        // opens.
        console->FiltrarAoAbrir = true;
        console->SemRecebidas = true;
        vcltest::ShowForm(console.get());
        Selecionar(selecionadas);
        H::THistorico& h = *H::HistoricoDe(*console);
        // Replaced with an empty function so that nothing is opened on the machine running the
        // tests.
        h.Abrir = [](const QString&) {};
        return h;
    }
    // Sets the mark of each row, on or off, so an earlier selection is cleared: after {101, 102},
    // passing {103} leaves 103 alone. It counts rows along the dataset and uses the count as the
    // grid row, so the two must be in the same order.
    void Selecionar(const QList<int>& selecionadas)
    {
        TQuery* q = console->qryReceber;
        int i = 0;
        for (q->First(); !q->Eof(); q->Next(), ++i)
            console->suiDBGrid1->SelectRow(i, selecionadas.contains(q->FieldByName("REC_CODIGO")->AsInteger()));
        // The walk leaves the dataset at its end, while the menu actions work on the current row.
        // The list must not be empty, since first() needs an element.
        q->Locate("REC_CODIGO", selecionadas.first());
    }
};

TEST_F(CobrancaTela, HistoryPanelSavesAsksAndDeletes)
{
    H::THistorico& h = Listar({101, 102});
    console->PrepararMenu(false);
    EXPECT_TRUE(console->ItensMenu.value(QString::fromUtf8("&Histórico de Cobrança"))->Enabled());
    console->ItensMenu.value(QString::fromUtf8("&Histórico de Cobrança"))->Click();
    EXPECT_TRUE(h.pnlHistorico->isVisible());
    EXPECT_EQ(h.pnlHistorico->height(), 202);
    // The invoices of the selected instalments, each followed by a blank.
    EXPECT_EQ(h.edtOsNf->Text(), "501 502 ");
    EXPECT_EQ(h.edtProxContato->Text(), "  /  /   00:00");

    vcltest::ExpectDialog(QString::fromUtf8("Favor informar o histórico!"));
    h.btnSalvar->Click();
    vcltest::Verify();
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_COBRANCA").toInt(), 0);

    // Capitals while typing; Esc leaves the memo for the date box.
    vcltest::Type(h.mmHistorico, "prometeu pagar na sexta");
    EXPECT_EQ(h.mmHistorico->Text(), "PROMETEU PAGAR NA SEXTA");
    vcltest::PressKey(h.mmHistorico, VK_ESCAPE);
    EXPECT_TRUE(h.edtDtCobranca->hasFocus());
    vcltest::ExpectDialog("Salvo com sucesso!");
    h.btnSalvar->Click();
    vcltest::Verify();
    EXPECT_EQ(st.Value("SELECT COBRANCA_RECEBER || COBRANCA_HISTORICO FROM CAD_COBRANCA").toString(),
              ",101,102,PROMETEU PAGAR NA SEXTA");
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_COBRANCARECEBER").toInt(), 2);
    EXPECT_EQ(h.qryHistorico->RecordCount(), 1);
    // No contact date was typed, so the entry carries the real current day; the grid shows it
    // without the time.
    EXPECT_EQ(h.qryHistorico->FieldByName("COBRANCA_DTCOB")->DisplayText(), QDate::currentDate().toString("dd/MM/yy"));
    const QString png = vcltest::SavePng(console.get(), QStringLiteral("consulta-receber-historico"));
    EXPECT_GT(QFileInfo(png).size(), 0);

    // Listed for the other instalment of the entry, not for the third.
    console->qryReceber->Locate("REC_CODIGO", 102);
    // The panel lists the entries of the instalment the console stands on, so Locate has to come
    // before Reabrir.
    h.Reabrir();
    EXPECT_EQ(h.qryHistorico->RecordCount(), 1);
    console->qryReceber->Locate("REC_CODIGO", 103);
    h.Reabrir();
    EXPECT_EQ(h.qryHistorico->RecordCount(), 0);

    console->qryReceber->Locate("REC_CODIGO", 101);
    h.Reabrir();
    // The first question is answered with cancel and the second is confirmed, so the deletion
    // takes two clicks here.
    vcltest::ExpectDialog("Tem certeza que deseja excluir?", mrCancel);
    h.miExcluir->Click();
    vcltest::ExpectDialog("Tem certeza que deseja excluir?");
    h.miExcluir->Click();
    vcltest::Verify();
    // Counts cannot be negative, so a sum of zero proves that both the entry and its links are
    // gone.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_COBRANCA").toInt() +
                  st.Value("SELECT COUNT(*) FROM CAD_COBRANCARECEBER").toInt(),
              0);
    h.btnOcultar->Click();
    EXPECT_FALSE(h.pnlHistorico->isVisible());
}

TEST_F(CobrancaTela, ValueChangeEmailAndExport)
{
    H::THistorico& h = Listar({101, 102});
    cadRemessaBoletoU::TPagina& p = *cadRemessaBoletoU::PaginaDe(*console);
    // None waiting is shown as "00", whereas one waiting is shown further down as a plain "1".
    EXPECT_EQ(p.lblBoletos->Caption(), " Existe(m) 00 boletos sem gerar remessa ");
    console->PrepararMenu(false);
    EXPECT_TRUE(console->ItensMenu.value("&Valor")->Enabled());
    // The handler runs once the value dialog is open, types the amount and presses save, all while
    // the menu click below is still in progress.
    vcltest::ExpectModal<TcadAlterarVlrReceberF>([](TcadAlterarVlrReceberF& d) {
        d.edtValor->SetText("120,00");
        d.btnSalvar->Click();
    });
    console->ItensMenu.value("&Valor")->Click();
    vcltest::Verify();
    EXPECT_EQ(st.Value("SELECT LIST(CAST(VL_PARCELA AS INTEGER), ',') FROM (SELECT * FROM RECEBER ORDER BY REC_CODIGO)")
                  .toString(),
              "120,120,100");
    // The boleto follows its two instalments: 120 + 120 = 240.
    EXPECT_EQ(st.Value("SELECT CAST(BOLETO_VLDOCUMENTO AS INTEGER) || BOLETO_INSTRUCAO FROM CAD_BOLETO").toString(),
              "240ALTERAR VALOR");
    // The label is read again without touching the page, so the value change itself must have
    // refreshed it.
    EXPECT_EQ(p.lblBoletos->Caption(), " Existe(m) 1 boletos sem gerar remessa ");
    // The current instalment is still the one from before the change.
    EXPECT_EQ(console->qryReceber->FieldByName("REC_CODIGO")->AsInteger(), 101);

    // A blind confirm of 0,00 is refused and changes nothing.
    Selecionar({103});
    // Two expectations for one click: the value dialog, saved without typing, and then the message
    // it raises.
    vcltest::ExpectModal<TcadAlterarVlrReceberF>([](TcadAlterarVlrReceberF& d) { d.btnSalvar->Click(); });
    vcltest::ExpectDialog("Favor informar o valor!");
    console->ItensMenu.value("&Valor")->Click();
    vcltest::Verify();
    EXPECT_EQ(st.Value("SELECT CAST(VL_PARCELA AS INTEGER) FROM RECEBER WHERE REC_CODIGO = 103").toInt(), 100);

    console->ItensMenu.value("Copiar email")->Click();
    EXPECT_EQ(Clipboard()->AsText(), "maria@loja.com.br");

    const QString arquivo = h.Exportar();
    // QFileInfo reports size 0 for a file that does not exist, so this covers both a missing and
    // an empty export.
    EXPECT_GT(QFileInfo(arquivo).size(), 0) << arquivo.toStdString();
}

TEST_F(CobrancaTela, TheObservationHintFollowsTheMouseOverTheTwoObservationColumns)
{
    st.Exec("UPDATE CLIENTES SET OBSERVACAO = 'PAGA SEMPRE NO DIA 10' WHERE COD_CLIENTE = 1");
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, BO_ORCAMENTO) VALUES (600, 'N')");
    st.Exec(
        "INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, VENDAITEM_OBSERVACAO) VALUES (600, 1, 'ENTREGAR NA OBRA')");
    // Only instalment 102 points at the sale item, so its "Obs" cell has a text while the same
    // cell of 101 has none. The rows are written before Listar so that the listing picks up its
    // marks.
    st.Exec("UPDATE RECEBER SET NOTA_FISCAL = 600, COD_VENDAITEM = 1 WHERE REC_CODIGO = 102");
    Listar({101});
    cadConsultaReceberDica::TDica& d = *cadConsultaReceberDica::DicaDe(*console);
    TDBGrid* g = console->suiDBGrid1;
    // The mouse positions below use bare column numbers, so the titles are pinned first.
    EXPECT_EQ(g->Columns(0)->TitleCaption(), "Fixa");
    EXPECT_EQ(g->Columns(1)->TitleCaption(), "Obs");
    TQuery* q = console->qryReceber;
    int linha = -1, outra = -1;
    int i = 0;
    // The conditional picks which variable receives the row number: linha gets the row of 102, and
    // outra ends up with the last row that is not 102.
    for (q->First(); !q->Eof(); q->Next(), ++i) (q->FieldByName("REC_CODIGO")->AsInteger() == 102 ? linha : outra) = i;
    ASSERT_GE(linha, 0);
    // Standing on 101 makes the later check meaningful: the hover itself has to move the current
    // row to 102.
    q->Locate("REC_CODIGO", 101);
    EXPECT_EQ(q->FieldByName("OBS_ITEM")->AsString(), ""); // the marks of the listing
    // Gives the middle of a cell in viewport coordinates, the same coordinates that Mover and the
    // mouse event take.
    auto centro = [&](int row, int col) { return g->visualRect(g->model()->index(row, col)).center(); };

    // A real mouse movement over "Obs" of the sale's instalment.
    const QPoint p = centro(linha, 1);
    QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(g->viewport()->mapToGlobal(p)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent delivers the event before it returns, so the hint can be checked on the next line
    // without waiting.
    QCoreApplication::sendEvent(g->viewport(), &move);
    EXPECT_TRUE(d.Janela->isVisible());
    EXPECT_EQ(d.Janela->text(), "ENTREGAR NA OBRA");
    EXPECT_EQ(q->FieldByName("REC_CODIGO")->AsInteger(), 102); // the hovered instalment is the current one
    EXPECT_EQ(q->FieldByName("OBS_ITEM")->AsString(), "*");
    EXPECT_EQ(g->SelectedIndex(), 1);
    // The hint opens 16 pixels to the right of and below the pointer, in screen coordinates.
    EXPECT_EQ(d.Janela->pos(), g->viewport()->mapToGlobal(p) + QPoint(16, 16));
    EXPECT_TRUE(d.Timer->isActive());
    EXPECT_EQ(d.Timer->interval(), 3000);
    // Consultas counts the reads made for hints; the checks below use it to show when a movement
    // costs none.
    EXPECT_EQ(d.Consultas, 1);

    // Moving inside the same cell reads nothing; the third column closes the hint.
    d.Mover(p + QPoint(2, 1));
    EXPECT_EQ(d.Consultas, 1);
    d.Mover(centro(linha, 2));
    EXPECT_FALSE(d.Janela->isVisible());
    EXPECT_EQ(d.Consultas, 1);

    // "Fixa": the customer's observation, wrapped to a third of the screen.
    QString longa;
    // Sixty times ten characters, less the trailing blank trimmed below: 599 characters, long
    // enough to force wrapping.
    for (int n = 0; n < 60; ++n) longa += "PAGAMENTO ";
    st.Exec("UPDATE CLIENTES SET OBSERVACAO = ? WHERE COD_CLIENTE = 1", {longa.trimmed()});
    // The text was changed after the listing was opened, so showing it proves that the hint reads
    // the observation at the moment of hovering.
    d.Mover(centro(outra, 0));
    EXPECT_TRUE(d.Janela->isVisible());
    EXPECT_EQ(d.Janela->text(), longa.trimmed());
    EXPECT_LE(d.Janela->width(), QGuiApplication::primaryScreen()->geometry().width() / 3);
    EXPECT_EQ(d.Consultas, 2);
    d.Fechar();
}

} // namespace cobranca_tela
