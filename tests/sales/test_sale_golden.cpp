// Every row each kind of back-office document writes, compared column for column with a
// committed dump: a sale with a kit, a scale label and a discount; that sale altered (a line
// more, its instalment again); a quote turned into a sale; a sale excluded. The dump was made
// from the save as it stood when the screen's item dataset still posted its own lines, so any
// change in what the save writes shows here.

#include "SalesFixture.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/AlteraQuantidadeU.h"
#include "sales/CadVendaBusy.h"
#include "sales/CadVendaCabecalhoEscrita.h"
#include "sales/CadVendaDetalhesEscrita.h"
#include "sales/CadVendaFreteVista.h"
#include "sales/CadVendaItemU.h"
#include "sales/CadVendaItensDados.h"
#include "sales/CadVendaLinhasEscrita.h"
#include "sales/CadVendaTransporteVista.h"
#include "sales/SaleDocumentDraft.h"
#include "sales/SalesScreens.h"
#include "tests/support/Golden.h"
#include "tests/support/LinesFollowTheCache.h"
#include "tests/support/SaleRowsDump.h"
#include "tests/support/SaleTotalsRule.h"

#include <QDateTime>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// Every column of every row of the document's tables, the money tables and the stock, nulls
// left out, keys in order. A moment the clock gave while the tests ran reads "<agora>".
QString DocumentDump(TDatabase& db)
{
    QList<salerows::TTable> tables = salerows::SaleTables();
    tables.removeIf([](const salerows::TTable& t) { return t.Name == QLatin1String("CHEQUES"); });
    return salerows::Dump(db, tables, {salerows::ProgramStart});
}

class SaleGolden : public SalesScreenTest {
protected:
    void SetUp() override
    {
        SalesScreenTest::SetUp();
        LogIn();
        dadosF->UserCode = 50;
        st.Exec("UPDATE USUARIOS SET EXCLUIR_VENDA = 'S', MOV_CAIXA = 'N' WHERE CODIGO = 50");
        dadosF->OpenUsuarios("CAIXA");
        st.Exec("UPDATE EMPRESA SET CRT = '3', EMPRESA_CONTROLA_COMISSAO = 'N'");
        Business("COMÉRCIO");
        const char* const rows[] = {
            "INSERT INTO CFOP (COD_CFOP, CFOP_ESTOQUE_SN, CFOP_ESTOQUE_FISCAL_SN) VALUES ('5.102', 'S', 'S')",
            "INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (1, 'CABOS')",
            "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, COD_BARRAS, STATUS, CODIGO_GRUPO, UNIDADE, "
            "VALOR_FIXO, VL_VENDA, CUSTO, QT_ESTOQUE, PROD_TIPOITEM) VALUES (1, 101, 'CABO USB 2M', "
            "'7891000000011', 'ATIVO', 1, 'UN', 'S', 10, 4, 50, 'MERCADORIA PARA REVENDA')",
            "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, COD_BARRAS, STATUS, CODIGO_GRUPO, UNIDADE, "
            "VALOR_FIXO, VL_VENDA, QT_ESTOQUE) VALUES (2, 102, 'CABO HDMI', '7895000000012', 'ATIVO', 1, 'UN', 'S', "
            "20, 50)",
            "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, COD_BARRAS, STATUS, CODIGO_GRUPO, UNIDADE, "
            "VALOR_FIXO, VL_VENDA, PROD_TIPOITEM) VALUES (8, 108, 'KIT CABOS', '7000', 'ATIVO', 1, 'UN', 'S', 20, "
            "'KIT')",
            "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, COD_BARRAS, STATUS, CODIGO_GRUPO, UNIDADE, "
            "VALOR_FIXO, VL_VENDA, QT_ESTOQUE) VALUES (10, 110, 'QUEIJO PRATO', '2123456', 'ATIVO', 1, 'KG', 'S', "
            "10, 20)",
            "INSERT INTO KIT (COD_PRODUTO_KIT, KIT_ITEM, COD_PRODUTO, KIT_VL_UNIT, KIT_QTDE, KIT_VL_VENDA) "
            "VALUES (8, 1, 1, 10, 1, 10)",
            "INSERT INTO KIT (COD_PRODUTO_KIT, KIT_ITEM, COD_PRODUTO, KIT_VL_UNIT, KIT_QTDE, KIT_VL_VENDA) "
            "VALUES (8, 2, 2, 5, 2, 10)",
        };
        for (const char* r : rows) st.Exec(QString::fromUtf8(r));
        // Fixed keys, so that the dump does not depend on the template's generators.
        for (const char* g : {"GEN_CAIXA_ID", "GEN_CAIXA_BANCO_ID", "GEN_RECEBER_ID", "GEN_VENDA_ID", "GEN_NF_ID",
                              "GEN_VENDAITEM_ID", "GEN_VENDAITEMCOMPL_ID", "GEN_LOG_PRODUTOS_ID"})
            dadosF->Dados->ExecDirect(QStringLiteral("ALTER SEQUENCE %1 RESTART WITH 100").arg(QLatin1String(g)));
        dadosF->MaxDiscount = 1000000.0; // the discount limit is not under test here
    }
    void TearDown() override
    {
        PrincipalHooks::Reset();
        delete CadVendaItemF;
        CadVendaItemF = nullptr;
        SalesScreenTest::TearDown();
    }
    static QVariant Day(int y, int m, int d, int h = 0, int min = 0)
    {
        return QDateTime(QDate(y, m, d), QTime(h, min));
    }
    // A new document of customer 1 dated 10/03/2026, the line form attached.
    TcadVendaF& NewDocument()
    {
        TcadVendaF& f = Screen();
        SalesScreens::AttachLineForm(f);
        vcltest::ShowForm(&f);
        EXPECT_EQ(HeaderState(*f.tbClientes), THeaderState::New);
        TDataSet* h = f.tbClientes;
        f.Ocupado = true;
        WriteHeader(*h, "COD_CLIENTE", 1);
        f.Ocupado = false;
        f.qryListaClientes->ParamByName("pCliente").SetAsInteger(1);
        f.qryListaClientes->Open();
        f.SetActiveControl(nullptr);
        f.SetPickerText(f.edtCliente, "CONSUMIDOR");
        WriteHeader(*h, "COD_CFOP", QStringLiteral("5.102"));
        WriteHeader(*h, "COD_DEPARTAMENTO", 1);
        WriteHeader(*h, "DT_VENDA", Day(2026, 3, 10, 10, 30));
        return f;
    }
    // Lines added through the item form: `add` works the form for each, on the form's own line.
    void Lines(TcadVendaF& f, const std::function<void(TCadVendaItemF&, TDataSet*)>& add)
    {
        vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) { add(item, item.Line()); });
        f.CadastrarConta1Click(nullptr);
    }
    static void Choose(TCadVendaItemF& item, const QString& text, int product)
    {
        item.edtPesquisa->SetText(text);
        item.localiza();
        ASSERT_TRUE(item.qryLocaliza->Locate("COD_PRODUTO", product));
    }
    // One instalment of the document's total, due 10/04/2026.
    void OneInstalment(TcadVendaF& f)
    {
        TDataSet* p = f.tbParcelas;
        const double total = f.tbClientes->FieldByName("TOTAL_LIQUIDO")->AsFloat();
        if (p->RecordCount() > 0) {
            p->First();
            CadVendaDinheiroEscrita::Altera(*p, [&](TDataSet& r) { r.FieldByName("VL_PARCELA")->SetAsFloat(total); });
        } else {
            CadVendaDinheiroEscrita::Acrescenta(*p, [&](TDataSet& r) {
                r.FieldByName("REC_CODIGO")
                    ->SetAsInteger(st.Value("SELECT GEN_ID(GEN_RECEBER_ID, 1) FROM RDB$DATABASE").toInt());
                r.FieldByName("NOTA_FISCAL")->SetValue(f.tbClientes->FieldByName("NOTA_FISCAL")->Value());
                r.FieldByName("PARCELA")->SetAsInteger(1);
                r.FieldByName("STATUS")->SetAsString("");
                r.FieldByName("DT_VENCIMENTO")->SetValue(Day(2026, 4, 10));
                r.FieldByName("VL_PARCELA")->SetAsFloat(total);
            });
        }
        WriteHeader(*f.tbClientes, "FORMA_PAGAMENTO", QStringLiteral("À PRAZO"));
        f.lblSomaParcelas->SetCaption(f.edtRestante->Text());
    }
    void Save(TcadVendaF& f, const QString& success)
    {
        vcltest::ExpectDialog(success);
        f.btnSalvarClick(nullptr);
        EXPECT_EQ(HeaderState(*f.tbClientes), THeaderState::Shown) << vcltest::ShownTexts().join("|").toStdString();
    }
    // The stored header is the header totals' rule over the sale's lines: a back-office sale's
    // header holds no figure of its own beyond them.
    void FollowsTheRule(int key) { EXPECT_EQ(saletotals::Text(saletotals::Disagreements(*dadosF->Dados, key)), ""); }
    // The screen's running totals after an edit are the rule over the lines the screen holds then.
    static void ShownFollowsTheRule(TcadVendaF& f)
    {
        EXPECT_EQ(saletotals::Text(saletotals::ShownDisagreements(*f.tbClientes, *f.tbVendaItem)), "");
    }
    void Matches(const char* name)
    {
        EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_SALES_GOLDEN_DIR) + "/gravacao/" + name + ".txt",
                                    DocumentDump(*dadosF->Dados).toUtf8()));
    }
    // A sale of a kit of two (its discount 3,00), a weighed label and one cable with 10% off.
    int KitLabelAndDiscount()
    {
        TcadVendaF& f = NewDocument();
        const int key = f.tbClientes->FieldByName("NOTA_FISCAL")->AsInteger();
        Lines(f, [&](TCadVendaItemF& item, TDataSet* l) {
            Choose(item, "KIT", 8);
            l->FieldByName("QTDE")->SetAsFloat(2);
            l->FieldByName("VL_BRUTO")->SetAsFloat(40);
            l->FieldByName("DESCONTO")->SetAsFloat(3);
            l->FieldByName("VL_VENDIDO")->SetAsFloat(37);
            item.suiButton2Click(nullptr);
            item.edtPesquisa->SetText("2123456004561");
            item.localiza();
            EXPECT_TRUE(item.ScaleLabelRead);
            item.suiButton2Click(nullptr);
            Choose(item, "CABO USB", 1);
            l->FieldByName("QTDE")->SetAsFloat(3);
            item.suiDBEdit3Exit(nullptr);
            l->FieldByName("DESCONTO")->SetAsFloat(3);
            l->FieldByName("VL_VENDIDO")->SetAsFloat(27);
            item.suiButton2Click(nullptr);
        });
        ShownFollowsTheRule(f);
        OneInstalment(f);
        Save(f, "Venda Salva com Sucesso!");
        screen.reset();
        return key;
    }
    // Two stations alter the same stored sale through `alter` (the `column` of the line whose
    // `keyColumn` is `keyValue`, line 105 unless said, set to a figure): the first saves; the
    // second, whose rows were read before, is refused with the conflict's message and overwrites
    // nothing. Then a fault forced at each row an alteration writes leaves the sale as it was
    // stored. `totalMoves`: the alteration moves the document's total, so the payment form is
    // asked again before the save. `changesStoredLine`: it changes a stored line (an alteration
    // that only adds lines updates none). `table`: the row's table when not a line (a `keyValue`
    // of -1 is the sale's key), and `fault` one more fault, at a row of that table.
    void TwoStationsAndAFaultAtEveryRow(const std::function<void(TcadVendaF&, double)>& alter, const char* column,
                                        bool totalMoves, const char* keyColumn = "COD_VENDAITEM", int keyValue = 105,
                                        bool changesStoredLine = true, const char* table = "VENDAITEM",
                                        const char* fault = nullptr)
    {
        const int key = KitLabelAndDiscount();
        if (keyValue < 0) keyValue = key;
        auto shownOn = [&](TcadVendaF& f) -> TDataSet* {
            const QString t = QLatin1String(table);
            return t == QLatin1String("VENDA")       ? static_cast<TDataSet*>(f.tbClientes)
                   : t == QLatin1String("CAD_FRETE") ? static_cast<TDataSet*>(f.tbFrete)
                                                     : static_cast<TDataSet*>(f.tbVendaItem);
        };
        TDatabase other;
        other.Params = st.db->Params();
        other.Open();
        auto change = [&](TcadVendaF& f, double figure) {
            f.btnAlterarClick(nullptr);
            alter(f, figure);
            OneInstalment(f);
        };
        // The total moved after the form was chosen: it is asked again first.
        auto askedForTheForm = [&](TcadVendaF& f) {
            vcltest::ExpectDialog("Favor escolher uma forma de pagamento!");
            f.btnSalvarClick(nullptr);
            WriteHeader(*f.tbClientes, "FORMA_PAGAMENTO", QStringLiteral("À PRAZO"));
        };
        TcadVendaF& a = Opened(key);
        std::unique_ptr<TcadVendaF> first = std::move(screen);
        TcadVendaF& b = Opened(key, &other);
        change(a, 4);
        change(b, 6);
        if (totalMoves) {
            askedForTheForm(a);
            askedForTheForm(b);
        }
        vcltest::ExpectDialog("Venda Salva com Sucesso!");
        a.btnSalvarClick(nullptr);
        ASSERT_EQ(HeaderState(*a.tbClientes), THeaderState::Shown) << vcltest::ShownTexts().join("|").toStdString();
        const QString stored = DocumentDump(*dadosF->Dados);
        EXPECT_DOUBLE_EQ(
            st.Value(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(column, table, keyColumn), {keyValue})
                .toDouble(),
            4);
        EXPECT_DOUBLE_EQ(shownOn(a)->Lookup(keyColumn, keyValue, column).toDouble(), 4);
        EXPECT_FALSE(a.Linhas.Pending());
        vcltest::Reset();
        vcltest::ExpectDialog("");
        b.btnSalvarClick(nullptr);
        const QString shown = vcltest::ShownTexts().join("|");
        EXPECT_TRUE(shown.contains("Este registro foi editado por outro usuário, cancele a operação!"))
            << shown.toStdString();
        EXPECT_FALSE(shown.contains("Sucesso")) << shown.toStdString();
        EXPECT_EQ(DocumentDump(*dadosF->Dados), stored);
        GiveUpHeader(*b.tbClientes);
        screen.reset();
        first.reset();

        st.Exec("CREATE EXCEPTION E_FALHA_FORCADA 'falha forçada'");
        const char* const lineUpdate =
            "CREATE TRIGGER T_FALHA FOR VENDAITEM ACTIVE BEFORE UPDATE POSITION 90 AS BEGIN EXCEPTION E_FALHA_FORCADA; "
            "END";
        const char* const faults[] = {
            "CREATE TRIGGER T_FALHA FOR VENDA ACTIVE BEFORE UPDATE POSITION 90 AS BEGIN EXCEPTION E_FALHA_FORCADA; END",
            lineUpdate,
            "CREATE TRIGGER T_FALHA FOR VENDAITEM ACTIVE BEFORE INSERT POSITION 90 AS BEGIN EXCEPTION E_FALHA_FORCADA; "
            "END",
            "CREATE TRIGGER T_FALHA FOR RECEBER ACTIVE BEFORE UPDATE POSITION 90 AS BEGIN EXCEPTION E_FALHA_FORCADA; "
            "END",
            "CREATE TRIGGER T_FALHA FOR PRODUTOS ACTIVE BEFORE UPDATE POSITION 90 AS BEGIN EXCEPTION E_FALHA_FORCADA; "
            "END",
            "CREATE TRIGGER T_FALHA FOR LOG_PRODUTOS ACTIVE BEFORE INSERT POSITION 90 AS BEGIN EXCEPTION "
            "E_FALHA_FORCADA; END",
        };
        std::vector<const char*> every(std::begin(faults), std::end(faults));
        if (fault) every.push_back(fault);
        for (const char* trigger : every) {
            if (trigger == lineUpdate && !changesStoredLine) continue;
            SCOPED_TRACE(trigger);
            st.Exec(trigger);
            TcadVendaF& f = Opened(key);
            change(f, 7);
            // A line more, so that an insert is among the rows written.
            Lines(f, [&](TCadVendaItemF& item, TDataSet* l) {
                Choose(item, "CABO HDMI", 2);
                l->FieldByName("QTDE")->SetAsFloat(1);
                item.suiDBEdit3Exit(nullptr);
                item.suiButton2Click(nullptr);
            });
            OneInstalment(f);
            askedForTheForm(f);
            vcltest::Reset();
            vcltest::ExpectDialog("");
            f.btnSalvarClick(nullptr);
            const QString texts = vcltest::ShownTexts().join("|");
            EXPECT_FALSE(texts.contains("Sucesso")) << texts.toStdString();
            EXPECT_EQ(DocumentDump(*dadosF->Dados), stored);
            // The document still holds the lines' edits and its header's change, for another try.
            EXPECT_TRUE(f.Linhas.Pending());
            EXPECT_TRUE(f.Rascunhos.Cabecalho.Pending());
            GiveUpHeader(*f.tbClientes);
            screen.reset();
            st.Exec("DROP TRIGGER T_FALHA");
        }
    }
    // db: another station's connection (the data module's when null).
    TcadVendaF& Opened(int key, TDatabase* db = nullptr)
    {
        TcadVendaF& f = Screen(db);
        SalesScreens::AttachLineForm(f);
        main->OpenDocumentRequest = true;
        main->OpenDocumentNumber = key;
        vcltest::ShowForm(&f);
        return f;
    }
};

TEST_F(SaleGolden, ASaleWithAKitAScaleLabelAndADiscount)
{
    const int key = KitLabelAndDiscount();
    Matches("venda-kit-etiqueta-desconto");
    FollowsTheRule(key);
}

TEST_F(SaleGolden, ASaleAlteredWithALineMore)
{
    const int key = KitLabelAndDiscount();
    TcadVendaF& f = Opened(key);
    f.btnAlterarClick(nullptr);
    Lines(f, [&](TCadVendaItemF& item, TDataSet* l) {
        Choose(item, "CABO HDMI", 2);
        l->FieldByName("QTDE")->SetAsFloat(1);
        item.suiDBEdit3Exit(nullptr);
        item.suiButton2Click(nullptr);
    });
    ShownFollowsTheRule(f);
    OneInstalment(f);
    // The total changed after the form was chosen: it is asked again.
    vcltest::ExpectDialog("Favor escolher uma forma de pagamento!");
    f.btnSalvarClick(nullptr);
    WriteHeader(*f.tbClientes, "FORMA_PAGAMENTO", QStringLiteral("À PRAZO"));
    Save(f, "Venda Salva com Sucesso!");
    Matches("venda-alterada");
    FollowsTheRule(key);
}

TEST_F(SaleGolden, AQuoteTurnedIntoASale)
{
    TcadVendaF& f = NewDocument();
    const int key = f.tbClientes->FieldByName("NOTA_FISCAL")->AsInteger();
    WriteHeader(*f.tbClientes, "BO_ORCAMENTO", QStringLiteral("S"));
    f.timerOrcamentoTimer(nullptr);
    Lines(f, [&](TCadVendaItemF& item, TDataSet* l) {
        Choose(item, "CABO HDMI", 2);
        l->FieldByName("QTDE")->SetAsFloat(2);
        item.suiDBEdit3Exit(nullptr);
        item.suiButton2Click(nullptr);
    });
    Save(f, "Orçamento Salvo c/ Sucesso! (SEM MOV. DE ESTOQUE)");
    screen.reset();
    TcadVendaF& g = Opened(key);
    g.btnAlterarClick(nullptr);
    WriteHeader(*g.tbClientes, "BO_ORCAMENTO", QStringLiteral("N"));
    g.timerOrcamentoTimer(nullptr);
    OneInstalment(g);
    Save(g, "Venda Salva com Sucesso!");
    Matches("orcamento-virou-venda");
    FollowsTheRule(key);
}

TEST_F(SaleGolden, ASaleExcluded)
{
    const int key = KitLabelAndDiscount();
    TcadVendaF& f = Opened(key);
    vcltest::ExpectDialog("Tem certeza que deseja EXCLUIR ESTA VENDA?", mrYes);
    vcltest::ExpectDialog("Excluído com Sucesso!");
    f.btnExcluirClick(nullptr);
    if (HeaderState(*f.tbClientes) == THeaderState::New) GiveUpHeader(*f.tbClientes);
    // The moment of the exclusion is the clock's.
    Matches("venda-excluida");
    FollowsTheRule(key);
}

// Two stations alter the same stored sale: the first saves; the second, whose rows were read
// before, is refused with the conflict's message and overwrites nothing. Then a fault forced at
// each row an alteration writes leaves the sale as it was stored.
TEST_F(SaleGolden, TwoStationsAlteringOneSaleAndAFaultAtEveryRow)
{
    // Three of the last cable line, at another price, changed with the line's rules.
    TwoStationsAndAFaultAtEveryRow(
        [](TcadVendaF& f, double qtde) {
            ASSERT_TRUE(f.tbVendaItem->Locate("COD_VENDAITEM", 105));
            LinhasAltera(
                *f.tbVendaItem, &f.Linhas,
                {{105, {{"QTDE", qtde}, {"VL_BRUTO", 10 * qtde}, {"DESCONTO", 0.0}, {"VL_VENDIDO", 10 * qtde}}}},
                false);
        },
        "QTDE", true);
}

// The same when the line's change is one the document takes and the screen's lines only show (a
// pass over the lines without their rules, as the commissions are written): the one save, the
// conflict and every fault behave as they do for a posted line.
TEST_F(SaleGolden, TwoStationsAndAFaultAtEveryRowOverALinesChangeTheDocumentHolds)
{
    TwoStationsAndAFaultAtEveryRow(
        [](TcadVendaF& f, double commission) {
            LinhasAltera(*f.tbVendaItem, &f.Linhas, {{105, {{"COMISSAO", commission}}}}, true);
            EXPECT_FALSE(f.tbVendaItem->UpdatesPending());
            EXPECT_TRUE(f.Linhas.Pending());
        },
        "COMISSAO", false);
}

// The same when the line is changed in the item form: the form edits a row of its own over the
// line while the screen's lines stay as they are, and its save hands the line to the document.
TEST_F(SaleGolden, TwoStationsAndAFaultAtEveryRowOverALineChangedInTheItemForm)
{
    TwoStationsAndAFaultAtEveryRow(
        [](TcadVendaF& f, double qtde) {
            ASSERT_TRUE(f.tbVendaItem->Locate("COD_VENDAITEM", 105));
            const double before = f.tbVendaItem->FieldByName("QTDE")->AsFloat();
            // The item form serves the screen opened last; two stations in one process point it
            // at the one altering.
            TcadVendaF* const last = cadVendaF;
            cadVendaF = &f;
            vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
                TDataSet* l = item.Line();
                ASSERT_NE(l, f.tbVendaItem);
                EXPECT_EQ(l->State(), dsEdit);
                EXPECT_EQ(l->FieldByName("COD_VENDAITEM")->AsInteger(), 105);
                l->FieldByName("QTDE")->SetAsFloat(qtde);
                item.suiDBEdit3Exit(nullptr);
                EXPECT_EQ(f.tbVendaItem->State(), dsBrowse);
                EXPECT_DOUBLE_EQ(f.tbVendaItem->FieldByName("QTDE")->AsFloat(), before);
                item.suiButton2Click(nullptr);
            });
            f.AlterarItem1Click(nullptr);
            cadVendaF = last;
            EXPECT_DOUBLE_EQ(f.tbVendaItem->Lookup("COD_VENDAITEM", 105, "QTDE").toDouble(), qtde);
            EXPECT_FALSE(f.tbVendaItem->UpdatesPending());
            EXPECT_TRUE(f.Linhas.Pending());
            ShownFollowsTheRule(f);
        },
        "QTDE", true);
}

// The same over a pass with the line's rules, "Altera Quantidade": the rules run on a row of the
// line's own while the screen's lines stay a view, and the document takes the line.
TEST_F(SaleGolden, TwoStationsAndAFaultAtEveryRowOverALinesQuantityChangedWithItsRules)
{
    TwoStationsAndAFaultAtEveryRow(
        [](TcadVendaF& f, double qtde) {
            ASSERT_TRUE(f.tbVendaItem->Locate("COD_VENDAITEM", 105));
            vcltest::ExpectModal<TAlteraQuantidadeF>([&](TAlteraQuantidadeF& d) {
                EXPECT_EQ(f.tbVendaItem->State(), dsBrowse);
                d.SetAtual(qtde);
                d.suiButton1Click(nullptr);
                EXPECT_TRUE(d.Confirmed);
            });
            f.AlterarCadastro1Click(nullptr);
            EXPECT_EQ(f.tbVendaItem->State(), dsBrowse);
            EXPECT_DOUBLE_EQ(f.tbVendaItem->Lookup("COD_VENDAITEM", 105, "QTDE").toDouble(), qtde);
            EXPECT_FALSE(f.tbVendaItem->UpdatesPending());
            EXPECT_TRUE(f.Linhas.Pending());
            ShownFollowsTheRule(f);
        },
        "QTDE", true);
}

// A line changed in the item form and not saved leaves the screen's lines, the header and the
// document as they were.
TEST_F(SaleGolden, ALineChangedInTheItemFormAndNotSavedLeavesNothing)
{
    const int key = KitLabelAndDiscount();
    TcadVendaF& f = Opened(key);
    f.btnAlterarClick(nullptr);
    const QString total = f.tbClientes->FieldByName("TOTAL_LIQUIDO")->AsString();
    ASSERT_TRUE(f.tbVendaItem->Locate("COD_VENDAITEM", 105));
    vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
        item.Line()->FieldByName("QTDE")->SetAsFloat(9);
        item.suiDBEdit3Exit(nullptr);
    });
    f.AlterarItem1Click(nullptr);
    EXPECT_DOUBLE_EQ(f.tbVendaItem->Lookup("COD_VENDAITEM", 105, "QTDE").toDouble(), 3);
    EXPECT_EQ(f.tbClientes->FieldByName("TOTAL_LIQUIDO")->AsString(), total);
    EXPECT_FALSE(f.tbVendaItem->UpdatesPending());
    EXPECT_FALSE(f.tbVendaItem->HoldsShown());
    EXPECT_FALSE(f.Linhas.Pending());
    EXPECT_FALSE(f.tbLinhaForm->Active());
    ShownFollowsTheRule(f);
    GiveUpHeader(*f.tbClientes);
}

// The same when a new line is added through the item form: the form's row is the line until its
// save, which hands it to the document; the screen's lines only show it.
TEST_F(SaleGolden, TwoStationsAndAFaultAtEveryRowOverALineAddedInTheItemForm)
{
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, COD_BARRAS, STATUS, CODIGO_GRUPO, UNIDADE, "
            "VALOR_FIXO, VL_VENDA, QT_ESTOQUE) VALUES (3, 103, 'CABO VGA', '7895000000029', 'ATIVO', 1, 'UN', 'S', "
            "15, 50)");
    TwoStationsAndAFaultAtEveryRow(
        [this](TcadVendaF& f, double qtde) {
            const int lines = f.tbVendaItem->RecordCount();
            QVariant added;
            TcadVendaF* const last = cadVendaF;
            cadVendaF = &f;
            vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
                TDataSet* l = item.Line();
                ASSERT_NE(l, f.tbVendaItem);
                EXPECT_EQ(l->State(), dsInsert);
                added = l->FieldByName("COD_VENDAITEM")->Value();
                Choose(item, "CABO VGA", 3);
                l->FieldByName("QTDE")->SetAsFloat(qtde);
                item.suiDBEdit3Exit(nullptr);
                EXPECT_EQ(f.tbVendaItem->RecordCount(), lines);
                EXPECT_EQ(f.tbVendaItem->State(), dsBrowse);
                item.suiButton2Click(nullptr);
                // Handed over: the list shows it, and the form's row is the next line.
                EXPECT_EQ(f.tbVendaItem->RecordCount(), lines + 1);
                EXPECT_EQ(l->State(), dsInsert);
            });
            f.CadastrarConta1Click(nullptr);
            cadVendaF = last;
            EXPECT_DOUBLE_EQ(f.tbVendaItem->Lookup("COD_VENDAITEM", added, "QTDE").toDouble(), qtde);
            EXPECT_DOUBLE_EQ(f.tbVendaItem->Lookup("COD_VENDAITEM", added, "VL_VENDIDO").toDouble(), 15 * qtde);
            EXPECT_FALSE(f.tbVendaItem->UpdatesPending());
            EXPECT_TRUE(f.Linhas.Pending());
            EXPECT_FALSE(f.tbLinhaForm->Active());
            ShownFollowsTheRule(f);
        },
        "QTDE", true, "COD_PRODUTO", 3, false);
}

// A new line begun in the item form and not saved leaves the screen's lines, the header and the
// document as they were: the first line the form opens with, or the next one after a line saved.
TEST_F(SaleGolden, ALineAddedInTheItemFormAndNotSavedLeavesNothing)
{
    const int key = KitLabelAndDiscount();
    const QString stored = DocumentDump(*dadosF->Dados);
    for (const bool oneSaved : {false, true}) {
        SCOPED_TRACE(oneSaved);
        TcadVendaF& f = Opened(key);
        f.btnAlterarClick(nullptr);
        const int lines = f.tbVendaItem->RecordCount();
        const QString total = f.tbClientes->FieldByName("TOTAL_LIQUIDO")->AsString();
        Lines(f, [&](TCadVendaItemF& item, TDataSet* l) {
            if (oneSaved) {
                Choose(item, "CABO HDMI", 2);
                l->FieldByName("QTDE")->SetAsFloat(1);
                item.suiDBEdit3Exit(nullptr);
                item.suiButton2Click(nullptr);
            }
            Choose(item, "CABO USB", 1);
            l->FieldByName("QTDE")->SetAsFloat(9);
            item.suiDBEdit3Exit(nullptr);
        });
        EXPECT_EQ(f.tbVendaItem->RecordCount(), lines + (oneSaved ? 1 : 0));
        EXPECT_FALSE(f.tbVendaItem->Locate("QTDE", 9));
        EXPECT_FALSE(f.tbVendaItem->UpdatesPending());
        EXPECT_FALSE(f.tbLinhaForm->Active());
        if (oneSaved) {
            EXPECT_TRUE(f.tbVendaItem->HoldsShown());
            EXPECT_EQ(f.Linhas.NewLines().size(), 1);
            ShownFollowsTheRule(f);
        } else {
            EXPECT_EQ(f.tbClientes->FieldByName("TOTAL_LIQUIDO")->AsString(), total);
            EXPECT_FALSE(f.tbVendaItem->HoldsShown());
            EXPECT_FALSE(f.Linhas.Pending());
            ShownFollowsTheRule(f);
        }
        GiveUpHeader(*f.tbClientes);
        screen.reset();
    }
    EXPECT_EQ(DocumentDump(*dadosF->Dados), stored);
}

} // namespace

namespace {

// The same over the commissions the document's employee gives every line, the screen's own pass
// over its lines: the one save, the conflict and every fault behave as for a posted line.
TEST_F(SaleGolden, TwoStationsAndAFaultAtEveryRowOverTheEmployeesCommissions)
{
    for (const int employee : {4, 6, 7})
        st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, PC_PRODUTO) VALUES (?, ?, ?)",
                {employee, QStringLiteral("VENDEDOR %1").arg(employee), employee});
    TwoStationsAndAFaultAtEveryRow(
        [](TcadVendaF& f, double employee) {
            vcltest::ExpectDialog("Deseja alterar a comissão de todos os itens vendidos?", mrYes);
            WriteHeader(*f.tbClientes, "COD_FUNCIONARIO", int(employee));
            EXPECT_FALSE(f.tbVendaItem->UpdatesPending());
            EXPECT_TRUE(f.Linhas.Pending());
        },
        "PC_COMISSAO", false);
}

} // namespace

namespace {

QString GoldenShown(const QVariant& v) { return v.isNull() || !v.isValid() ? QStringLiteral("null") : v.toString(); }

QString GoldenColumns(SaleLines::TColumns columns)
{
    std::sort(columns.begin(), columns.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList out;
    for (const auto& [name, value] : columns) out << name + QLatin1Char('=') + GoldenShown(value);
    return out.join(QLatin1Char(','));
}

template <class T> QString GoldenTyped(const char* name, const std::optional<T>& v)
{
    if (!v) return {};
    if constexpr (std::is_same_v<T, rtl::Currency>) return QStringLiteral(" %1=%2").arg(name).arg(v->Raw());
    else return QStringLiteral(" %1=%2").arg(name, QVariant::fromValue(*v).toString());
}

// What the save takes of the document's lines, as text: two saves that write the same rows read
// the same.
std::vector<std::string> SavedLines(const SaleDocument::TLinesDraft& d)
{
    std::vector<std::string> out;
    for (const SaleLines::TLineEdit& e : d.Edits())
        out.push_back((QStringLiteral("%1 %2 read[%3]")
                           .arg(e.Removed ? "removed" : "edit")
                           .arg(e.Item)
                           .arg(GoldenColumns(e.Read)) +
                       GoldenTyped("qtde", e.Qtde) + GoldenTyped("baixar", e.QtdeBaixar) +
                       GoldenTyped("cancelada", e.Qtdecancelada) + GoldenTyped("unit", e.VlUnit) +
                       GoldenTyped("bruto", e.VlBruto) + GoldenTyped("desconto", e.Desconto) +
                       GoldenTyped("vendido", e.VlVendido) + GoldenTyped("servico", e.Servico) +
                       GoldenTyped("motivo", e.Motivocanc) + QStringLiteral(" [") + GoldenColumns(e.Columns) +
                       QLatin1Char(']'))
                          .toStdString());
    for (const SaleLines::TNewLine& l : d.NewLines())
        out.push_back((QStringLiteral("new %1 sale=%2").arg(l.Item ? *l.Item : 0).arg(l.Sale) +
                       GoldenTyped("product", l.Product) + GoldenTyped("servico", l.Servico) +
                       GoldenTyped("qtde", l.Qtde) + GoldenTyped("unit", l.VlUnit) + GoldenTyped("bruto", l.VlBruto) +
                       GoldenTyped("desconto", l.Desconto) + GoldenTyped("vendido", l.VlVendido) +
                       QStringLiteral(" [") + GoldenColumns(l.Columns) + QLatin1Char(']'))
                          .toStdString());
    return out;
}

// The header's totals and every line as the screen shows them.
std::vector<std::string> ScreenFigures(TcadVendaF& f)
{
    std::vector<std::string> out;
    QStringList header;
    for (const char* c : {"TOTAL_BRUTO", "TOT_ITENS", "DESCONTO_PRODUTOS", "TOTAL_DESCONTO", "TOTAL_LIQUIDO",
                          "NOTA_TOT_RESTANTE", "NOTA_TOTALCANCELADO", "PC_DESCONTO"})
        if (const TField* field = f.tbClientes->FindField(c))
            header << QLatin1String(c) + '=' + GoldenShown(field->Value());
    out.push_back(header.join(' ').toStdString());
    for (f.tbVendaItem->First(); !f.tbVendaItem->Eof(); f.tbVendaItem->Next()) {
        QStringList row;
        for (const char* c :
             {"COD_VENDAITEM", "QTDE", "QTDECANCELADA", "VL_BRUTO", "DESCONTO", "VL_VENDIDO", "PC_COMISSAO", "COMISSAO",
              "QTDE_ENTREGUE", "TRANSMITIDO", "ESTOQUE_ATUALIZADO", "BC_ICMS", "VL_ICMS", "SERVICO"})
            row << GoldenShown(f.tbVendaItem->FieldByName(c)->Value());
        out.push_back(row.join(' ').toStdString());
    }
    out.push_back(("pendentes " + f.QuantidadesPendentes.join(',')).toStdString());
    return out;
}

// A pass over the lines with the line's rules (the header's totals, the stock, the commission,
// the taxes that follow the value): handed the document's draft, the rules run on a row of the
// line's own and the lines only show what they came to, with no cached change; the save takes
// from the draft what the lines' own posts gave it, and the header and the lines show the same
// figures. Over the stored sale, altered.
TEST_F(SaleGolden, APassWithTheLinesRulesGivesTheDocumentWhatTheLinesPostGave)
{
    const int key = KitLabelAndDiscount();
    using TPass = std::function<void(TcadVendaF&, SaleDocument::TLinesDraft*)>;
    const struct {
        const char* name;
        TPass pass;
        bool writes; // the save has something to write
    } cases[] = {
        {"a line cancelled",
         [](TcadVendaF& f, SaleDocument::TLinesDraft* d) {
             TcadVendaBusy cancelling(f.ExcluindoItens);
             CadVendaItensDados::CancelaLinhas(*f.tbVendaItem, d, *f.tbClientes, f.tbOdontoGrama, &f.Rascunhos, {105},
                                               f.Ocupado);
         },
         true},
        {"a line's quantity and amounts, as the quantity dialog changes them",
         [](TcadVendaF& f, SaleDocument::TLinesDraft* d) {
             LinhasAltera(*f.tbVendaItem, d,
                          {{105, {{"QTDE", 5.0}, {"VL_BRUTO", 50.0}, {"VL_VENDIDO", 45.0}, {"DESCONTO", 5.0}}}}, false);
         },
         true},
        {"a line's tax situation and value, its ICMS following them",
         [](TcadVendaF& f, SaleDocument::TLinesDraft* d) {
             LinhasAltera(*f.tbVendaItem, d, {{105, {{"PC_ICMS", 18.0}, {"CST", "000"}, {"VL_VENDIDO", 25.0}}}}, false);
         },
         true},
        {"two lines changed in one pass, one twice",
         [](TcadVendaF& f, SaleDocument::TLinesDraft* d) {
             LinhasAltera(*f.tbVendaItem, d,
                          {{105, {{"VL_VENDIDO", 25.0}, {"DESCONTO", 5.0}}},
                           {102, {{"QTDE", 3.0}}},
                           {105, {{"VL_VENDIDO", 24.0}, {"DESCONTO", 6.0}}}},
                          false);
         },
         true},
        {"the header's discount spread over the lines",
         [](TcadVendaF& f, SaleDocument::TLinesDraft* d) {
             WriteHeader(*f.tbClientes, "PC_DESCONTO", 10.0);
             TTable closed(f.tbClientes->Database());
             TcadVendaBusy busy(f.Ocupado);
             CadVendaItensDados::EspalhaDesconto(*f.tbClientes, *f.tbVendaItem, d, {false, true, false, false}, closed);
         },
         true},
        {"a line added",
         [](TcadVendaF& f, SaleDocument::TLinesDraft* d) {
             LinhasInclui(*f.tbVendaItem, d,
                          {{{"COD_PRODUTO", 2},
                            {"SERVICO", "CABO HDMI"},
                            {"TIPOVENDAITEM", "PRODUTO"},
                            {"QTDE", 2.0},
                            {"VL_UNIT", 20.0},
                            {"VL_BRUTO", 40.0},
                            {"VL_VENDIDO", 40.0},
                            {"COD_CFOP", "5.102"}}},
                          &f.ItemEmEdicao);
         },
         true},
        {"a line removed", [](TcadVendaF& f, SaleDocument::TLinesDraft* d) { LinhasRemove(*f.tbVendaItem, d, {105}); },
         true},
        {"a column stored by a statement of its own",
         [](TcadVendaF& f, SaleDocument::TLinesDraft* d) {
             EXPECT_TRUE(LinhaGuardada(*f.tbVendaItem, d, 105, "QTDE_ENTREGUE", 1.0));
         },
         false},
    };
    struct TOutcome {
        std::vector<std::string> saved, figures;
    };
    // Each pass over the sale as stored and opened again: through the lines' own posts (no draft
    // handed: the lines' view mark lifted and the draft following their cache, as it once did) or
    // through the document.
    auto run = [&](const TPass& pass, bool throughDocument) {
        TcadVendaF& f = Opened(key);
        f.btnAlterarClick(nullptr);
        EXPECT_FALSE(f.Linhas.Pending());
        // A new line's key as the first run drew it.
        dadosF->Dados->ExecDirect(QStringLiteral("ALTER SEQUENCE GEN_VENDAITEM_ID RESTART WITH 200"));
        if (throughDocument) {
            pass(f, &f.Linhas);
        } else {
            TViewOnlyLift lift(*f.tbVendaItem);
            LinesFollowTheCache(*f.tbVendaItem, f.Linhas);
            pass(f, nullptr);
        }
        TOutcome o{SavedLines(f.Linhas), ScreenFigures(f)};
        if (throughDocument) { EXPECT_FALSE(f.tbVendaItem->UpdatesPending()) << "no cached change"; }
        GiveUpHeader(*f.tbClientes);
        screen.reset();
        return o;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TOutcome posted = run(c.pass, false);
        EXPECT_EQ(!posted.saved.empty(), c.writes);
        const TOutcome held = run(c.pass, true);
        EXPECT_EQ(held.saved, posted.saved);
        EXPECT_EQ(held.figures, posted.figures);
    }
}

} // namespace

// The same when only the document holds the header's change: a delivery note written to the
// document alone, which the header's row neither shows nor posts. The save writes it over the
// header as read, the second station is refused, and every fault leaves the sale as stored.
TEST_F(SaleGolden, TwoStationsAndAFaultAtEveryRowOverAHeaderChangedOnlyInTheDocument)
{
    TwoStationsAndAFaultAtEveryRow(
        [](TcadVendaF& f, double figure) {
            const QVariant shown = f.tbClientes->FieldByName("VENDA_ENTREGAR_OBS")->Value();
            f.Rascunhos.Cabecalho.Set({{"VENDA_ENTREGAR_OBS", QString::number(figure)}});
            EXPECT_EQ(f.tbClientes->FieldByName("VENDA_ENTREGAR_OBS")->Value(), shown);
            EXPECT_FALSE(f.tbClientes->UpdatesPending());
            EXPECT_TRUE(f.Rascunhos.Cabecalho.Pending());
        },
        "VENDA_ENTREGAR_OBS", false, "NOTA_FISCAL", -1, false, "VENDA");
}

// The details the screen shows only as the document holds them: a write of their own is refused,
// a row added, changed or removed through the details' writer reaches the save, and a cancel gives
// the change up and shows the row as stored.
TEST_F(SaleGolden, TheDetailsShowWhatTheDocumentHoldsAndTheSaveWritesIt)
{
    const int key = KitLabelAndDiscount();
    const struct {
        const char* table;
        TDataSet* (*rows)(TcadVendaF&);
        const char *keyColumn, *column;
        CadVendaDetalhes::TValores added;
    } details[] = {
        {"CAD_ODONTOGRAMA",
         [](TcadVendaF& f) -> TDataSet* { return f.tbOdontoGrama; },
         "ODONTOGRAMA_CODIGO",
         "ODONTOGRAMA_DENTE",
         {{"ODONTOGRAMA_CODIGO", 900}, {"COD_VENDAITEM", 105}, {"ODONTOGRAMA_DENTE", 11}}},
        {"CAD_FRETE",
         [](TcadVendaF& f) -> TDataSet* { return f.tbFrete; },
         "FRETE_CODIGO",
         "FRETE_VALOR",
         {{"FRETE_CODIGO", 900}, {"FRETE_VALOR", 11.0}, {"FRETE_MODALIDADE", "0 - CT-E NORMAL"}}},
        {"CAD_COLUNAS",
         [](TcadVendaF& f) -> TDataSet* { return f.tbColunas; },
         "COLUNAS_CODIGO",
         "COLUNAS_VALOR",
         {{"COLUNAS_CODIGO", 900}, {"COLUNAS_DESCRICAO", "P9"}, {"COLUNAS_VALOR", 11.0}}},
        {"CAD_NFREF",
         [](TcadVendaF& f) -> TDataSet* { return f.tbDevolucao; },
         "NFREF_COFIGO",
         "CHAVE",
         {{"NFREF_COFIGO", 900}, {"CHAVE", "11"}}},
    };
    const auto stored = [&](const char* table, const char* keyColumn, const char* column) {
        return st.Value(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 900").arg(column, table, keyColumn));
    };
    const auto count = [&](const char* table, const char* keyColumn) {
        return st.Value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = 900").arg(table, keyColumn)).toInt();
    };
    for (const auto& d : details) {
        SCOPED_TRACE(d.table);
        const auto edited = [&]() -> TDataSet& {
            TcadVendaF& f = Opened(key);
            TDataSet& rows = *d.rows(f);
            if (!rows.Active()) rows.Open();
            f.btnAlterarClick(nullptr);
            return rows;
        };
        TDataSet* rows = &edited();
        TcadVendaF& f = *screen;
        EXPECT_TRUE(rows->ViewOnly());
        try {
            rows->Append();
            ADD_FAILURE() << "not refused";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), rows->Name + ": o conjunto de dados apenas mostra os registros; não aceita "
                                                "inclusão, alteração nem exclusão");
        }
        CadVendaDetalhes::TValores added = d.added;
        added.append({"NOTA_FISCAL", key});
        CadVendaDetalhes::Acrescenta(f.Rascunhos, *rows, added);
        EXPECT_FALSE(rows->UpdatesPending());
        EXPECT_EQ(count(d.table, d.keyColumn), 0);
        OneInstalment(f);
        Save(f, "Venda Salva com Sucesso!");
        EXPECT_EQ(stored(d.table, d.keyColumn, "NOTA_FISCAL").toInt(), key);
        EXPECT_EQ(stored(d.table, d.keyColumn, d.column).toInt(), 11);

        // Changed, then cancelled: nothing written, the row as stored.
        rows = &edited();
        ASSERT_TRUE(rows->Locate(d.keyColumn, 900));
        CadVendaDetalhes::Altera(screen->Rascunhos, *rows, {{d.column, QString::number(12)}});
        EXPECT_EQ(rows->FieldByName(d.column)->AsInteger(), 12);
        EXPECT_TRUE(screen->Rascunhos.De(rows)->Pending());
        vcltest::ExpectDialog("Tem certeza que deseja Cancelar?", mrYes);
        screen->btnCancelarClick(nullptr);
        EXPECT_FALSE(screen->Rascunhos.De(rows)->Pending());
        ASSERT_TRUE(rows->Locate(d.keyColumn, 900));
        EXPECT_EQ(rows->FieldByName(d.column)->AsInteger(), 11);
        EXPECT_EQ(stored(d.table, d.keyColumn, d.column).toInt(), 11);

        // Changed and saved, then removed and saved.
        rows = &edited();
        ASSERT_TRUE(rows->Locate(d.keyColumn, 900));
        CadVendaDetalhes::Altera(screen->Rascunhos, *rows, {{d.column, QString::number(13)}});
        OneInstalment(*screen);
        Save(*screen, "Venda Salva com Sucesso!");
        EXPECT_EQ(stored(d.table, d.keyColumn, d.column).toInt(), 13);
        rows = &edited();
        ASSERT_TRUE(rows->Locate(d.keyColumn, 900));
        CadVendaDetalhes::Remove(screen->Rascunhos, *rows);
        EXPECT_FALSE(rows->Locate(d.keyColumn, 900));
        OneInstalment(*screen);
        Save(*screen, "Venda Salva com Sucesso!");
        EXPECT_EQ(count(d.table, d.keyColumn), 0);
        screen.reset();
    }
}

// A line's complement is typed in the item form over a row of its own: the line's save hands it to
// the document (a row added for a line with none, the line's row changed or cleared otherwise) and
// the save writes it; the line given up or removed takes its complement along. The complements
// show the current line's only, whatever the other lines hold, and take no write of their own.
TEST_F(SaleGolden, ALinesComplementTypedInTheItemFormIsTheDocumentsAndTheSaveWritesIt)
{
    const int key = KitLabelAndDiscount();
    int line = 0, other = 0; // the lines the first case adds
    const auto stored = [&](int l) {
        return st.Value("SELECT VENDAITEMCOMPL_DESCRICAO FROM CAD_VENDAITEMCOMPL WHERE NOTA_FISCAL = ? AND "
                        "COD_VENDAITEM = ?",
                        {key, l});
    };
    const auto count = [&](int l) {
        return st.Value("SELECT COUNT(*) FROM CAD_VENDAITEMCOMPL WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?", {key, l})
            .toInt();
    };
    const auto Same = [](const QVariant& a, const QVariant& b) {
        return a.isNull() ? b.isNull() : !b.isNull() && a.toString() == b.toString();
    };
    const auto typed = [](TCadVendaItemF& item, const char* text) {
        item.chkMostrarComp->SetChecked(true);
        item.memoComplemento->SetFocus();
        item.memoComplemento->SelectAll();
        vcltest::Type(item.memoComplemento, text);
    };
    const auto saved = [&](TcadVendaF& f, bool totalChanged) {
        OneInstalment(f);
        if (totalChanged) {
            // The total changed after the form was chosen: it is asked again.
            vcltest::ExpectDialog("Favor escolher uma forma de pagamento!");
            f.btnSalvarClick(nullptr);
            CadVendaCabecalhoEscrita::GravaColuna(*f.tbClientes, "FORMA_PAGAMENTO", "À PRAZO");
        }
        Save(f, "Venda Salva com Sucesso!");
    };
    enum class TLinha { Nova, Acrescentada, Cabo };
    const struct {
        const char* name;
        TLinha on;
        std::function<void(TCadVendaItemF&)> form; // the form's work on the line before its end
        bool saves;                                // the form saves the line (else it is given up)
        int row;                                   // the line whose complement is looked at (0: the added one)
        QVariant text;                             // stored after the document's save (null: none or cleared)
        int rows;
    } cases[] = {
        {"typed on a new line", TLinha::Nova, [&](TCadVendaItemF& item) { typed(item, "COR AZUL"); }, true, 0,
         "COR AZUL", 1},
        {"typed over the line's complement", TLinha::Acrescentada,
         [&](TCadVendaItemF& item) {
             EXPECT_EQ(item.memoComplemento->Text(), "COR AZUL");
             typed(item, "COR VERDE");
         },
         true, 0, "COR VERDE", 1},
        {"cleared by unchecking", TLinha::Acrescentada,
         [](TCadVendaItemF& item) {
             EXPECT_EQ(item.memoComplemento->Text(), "COR VERDE");
             item.chkMostrarComp->SetChecked(false);
             EXPECT_EQ(item.memoComplemento->Text(), "");
         },
         true, 0, QVariant(), 1},
        {"typed on a line without one, the line given up", TLinha::Cabo,
         [&](TCadVendaItemF& item) { typed(item, "COR PRETA"); }, false, 105, QVariant(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TcadVendaF& f = Opened(key);
        f.btnAlterarClick(nullptr);
        TDataSet* compl_ = f.tbVendaitemCompl;
        EXPECT_TRUE(compl_->ViewOnly());
        if (c.on == TLinha::Nova) {
            // Two lines: the second typed while the list stands on the first, which holds one.
            Lines(f, [&](TCadVendaItemF& item, TDataSet* l) {
                for (int* added : {&line, &other}) {
                    Choose(item, added == &line ? "CABO HDMI" : "CABO USB", added == &line ? 2 : 1);
                    l->FieldByName("QTDE")->SetAsFloat(1);
                    item.suiDBEdit3Exit(nullptr);
                    *added = l->FieldByName("COD_VENDAITEM")->AsInteger();
                    // Each new line starts with no complement of its own.
                    EXPECT_EQ(item.memoComplemento->Text(), "");
                    if (added == &line) c.form(item);
                    else typed(item, "COR ROXA");
                    item.suiButton2Click(nullptr);
                }
            });
        } else {
            ASSERT_TRUE(f.tbVendaItem->Locate("COD_VENDAITEM", c.on == TLinha::Cabo ? 105 : line));
            vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
                c.form(item);
                if (c.saves) item.suiButton2Click(nullptr);
            });
            f.AlterarItem1Click(nullptr);
        }
        const int l = c.row ? c.row : line;
        EXPECT_EQ(f.Rascunhos.De(compl_)->Pending(), c.saves);
        EXPECT_FALSE(compl_->UpdatesPending());
        EXPECT_EQ(count(l), c.on == TLinha::Acrescentada ? 1 : 0) << "written before the save";
        // Each line shows its own complement only: the added line the one it holds, the cable none
        // (and the save starts from the cable).
        ASSERT_TRUE(f.tbVendaItem->Locate("COD_VENDAITEM", line));
        ASSERT_EQ(compl_->RecordCount(), 1);
        EXPECT_TRUE(
            Same(compl_->FieldByName("VENDAITEMCOMPL_DESCRICAO")->Value(), c.on == TLinha::Cabo ? QVariant() : c.text));
        ASSERT_TRUE(f.tbVendaItem->Locate("COD_VENDAITEM", 105));
        EXPECT_TRUE(compl_->IsEmpty());
        saved(f, c.on == TLinha::Nova);
        EXPECT_TRUE(Same(stored(other), "COR ROXA")) << "the second line's, its own";
        EXPECT_EQ(count(l), c.rows);
        EXPECT_TRUE(Same(stored(l), c.text)) << stored(l).toString().toStdString();
        screen.reset();
    }

    // A direct write refused. A complement added and saved stands for the stored row until the
    // document is read again: typed over and saved again, then removed with its line. The line
    // removed takes its complement with it.
    TcadVendaF& f = Opened(key);
    f.btnAlterarClick(nullptr);
    ASSERT_TRUE(f.tbVendaItem->Locate("COD_VENDAITEM", line));
    for (const auto& write : std::initializer_list<std::function<void()>>{[&] { f.tbVendaitemCompl->Append(); },
                                                                          [&] { f.tbVendaitemCompl->Edit(); },
                                                                          [&] { f.tbVendaitemCompl->Delete(); }}) {
        try {
            write();
            ADD_FAILURE() << "not refused";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), "tbVendaitemCompl: o conjunto de dados apenas mostra os registros; não aceita "
                                   "inclusão, alteração nem exclusão");
        }
    }
    for (const auto& [was, text] : {std::pair{"", "COR CINZA"}, std::pair{"COR CINZA", "COR BRANCA"}}) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(f.tbVendaItem->Locate("COD_VENDAITEM", 105));
        vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
            EXPECT_EQ(item.memoComplemento->Text(), was);
            typed(item, text);
            item.suiButton2Click(nullptr);
        });
        f.AlterarItem1Click(nullptr);
        saved(f, false);
        EXPECT_EQ(count(105), 1);
        EXPECT_TRUE(Same(stored(105), text)) << stored(105).toString().toStdString();
        f.btnAlterarClick(nullptr);
    }
    LinhasRemove(*f.tbVendaItem, &f.Linhas, {line, 105});
    EXPECT_EQ(count(line), 1);
    saved(f, true);
    EXPECT_EQ(count(line), 0);
    EXPECT_EQ(count(105), 0);
    screen.reset();
}

// The transport documents' tabs show the document's rows: a value typed into one of their controls
// goes to the document's draft and the save writes it; the row itself refuses a direct write, and
// typing while the sale is not being altered tells the user what to do.
TEST_F(SaleGolden, TheTransportTabsControlsWriteTheDocumentAndTheSaveStoresIt)
{
    const int key = KitLabelAndDiscount();
    const struct {
        const char* table;
        TDataSet* (*rows)(TcadVendaF&);
        TDBEdit* (*control)(TcadVendaF&);
        const char* column;
        const char* refusal;
    } tabs[] = {
        {"CAD_MDFE", [](TcadVendaF& f) -> TDataSet* { return f.tbMDFe; },
         [](TcadVendaF& f) { return f.Transporte->edtMdfeCiotNr; }, "MDFE_CIOT_NR",
         "Clique em Alterar para editar os dados do MDF-e."},
        {"CAD_CTE", [](TcadVendaF& f) -> TDataSet* { return f.tbTransporte; },
         [](TcadVendaF& f) { return dynamic_cast<TDBEdit*>(f.findChild<QObject*>(QStringLiteral("edtCteDetRetira"))); },
         "CTE_DETRETIRA", "Clique em Alterar para editar os dados do CT-e."},
    };
    for (const auto& t : tabs) {
        SCOPED_TRACE(t.table);
        const auto stored = [&] {
            return st.Value(QStringLiteral("SELECT %1 FROM %2 WHERE NOTA_FISCAL = ?").arg(t.column, t.table), {key});
        };
        const auto edited = [&]() -> TcadVendaF& {
            TcadVendaF& f = Opened(key);
            f.btnAlterarClick(nullptr);
            return f;
        };
        const auto typed = [&](TcadVendaF& f, const char* text) {
            TDBEdit* edit = t.control(f);
            edit->selectAll();
            vcltest::Type(edit, text);
        };
        // Typed and handed over, then cancelled: the draft given up, nothing stored.
        {
            TcadVendaF& f = edited();
            typed(f, "445566");
            t.rows(f)->UpdateRecord();
            EXPECT_EQ(t.rows(f)->FieldByName(t.column)->AsString(), "445566");
            EXPECT_TRUE(f.Rascunhos.De(t.rows(f))->Pending());
            vcltest::ExpectDialog("Tem certeza que deseja Cancelar?", mrYes);
            f.btnCancelarClick(nullptr);
            EXPECT_FALSE(f.Rascunhos.De(t.rows(f))->Pending());
            EXPECT_TRUE(stored().isNull());
        }
        TcadVendaF& f = edited();
        TDataSet& rows = *t.rows(f);
        EXPECT_TRUE(rows.ViewOnly());
        for (const auto& write : std::initializer_list<std::function<void()>>{
                 [&] { rows.Edit(); }, [&] { rows.FieldByName(t.column)->SetAsString("1"); }}) {
            try {
                write();
                ADD_FAILURE() << "not refused";
            } catch (const EDatabaseError& e) {
                EXPECT_TRUE(e.Message().startsWith(rows.Name + ":")) << e.Message().toStdString();
            }
        }
        // Typed and left focused: the save takes what the control holds.
        typed(f, "778899");
        EXPECT_FALSE(rows.UpdatesPending());
        EXPECT_TRUE(stored().isNull());
        OneInstalment(f);
        Save(f, "Venda Salva com Sucesso!");
        EXPECT_EQ(stored().toString(), "778899");
        // Typed on the saved sale, not altered: refused with what to do, the stored value shown again.
        TDataSet& saved = *t.rows(f);
        typed(f, "112233");
        try {
            saved.UpdateRecord();
            ADD_FAILURE() << "not refused";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(t.refusal));
        }
        EXPECT_EQ(t.control(f)->Text(), "778899");
        EXPECT_FALSE(f.Rascunhos.De(&saved)->Pending());
        EXPECT_EQ(stored().toString(), "778899");
        screen.reset();
    }
}

// The same over the freight: a freight row launched through its dialog is held by the document's
// draft of the freight rows, which the save writes; a fault at the freight's own insert too.
TEST_F(SaleGolden, TwoStationsAndAFaultAtEveryRowOverTheFreightRow)
{
    double value = 0;
    PrincipalScreens::Register("TcadFreteF", [&](TprincipalF&) {
        // The dialog edits the row the screen hands it.
        TDataSet* row = SalesScreens::FreightRequest().Row->DataSet();
        row->FieldByName("FRETE_VALOR")->SetAsFloat(value);
        row->Post(); // the dialog's "F4 - Salvar"
    });
    TwoStationsAndAFaultAtEveryRow(
        [&](TcadVendaF& f, double figure) {
            value = figure;
            WriteHeader(*f.tbClientes, "FRETE", QString(QString::fromUtf8("1 - POR CONTA DO DESTINATÁRIO/REMETENTE")));
            f.Frete->Lanca();
            const SaleDocument::TRowsDraft* freight = f.Rascunhos.De(f.tbFrete);
            ASSERT_NE(freight, nullptr);
            const std::vector<TPendingChange> held = freight->Changes();
            ASSERT_EQ(held.size(), 1u);
            EXPECT_TRUE(held.front().Values.contains({QStringLiteral("FRETE_VALOR"), figure}));
            EXPECT_FALSE(f.Linhas.Pending());
        },
        "FRETE_VALOR", false, "NOTA_FISCAL", -1, false, "CAD_FRETE",
        "CREATE TRIGGER T_FALHA FOR CAD_FRETE ACTIVE BEFORE INSERT OR UPDATE POSITION 90 AS BEGIN EXCEPTION "
        "E_FALHA_FORCADA; END");
    PrincipalScreens::Unregister("TcadFreteF");
}
