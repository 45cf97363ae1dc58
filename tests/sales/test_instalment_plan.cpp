// The tab "Receber" on a real database: the rows "&Gerar Parcelas" makes (cached until the save),
// the weekend question, the blocked customer and the credit limit that leave no row behind, the
// payment forms' effects, a purchase's payables, the last-row balancing, the description rules of a
// row and the manual changes behind the keypad.

#include "SalesFixture.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/DataModel.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaDetalhesEscrita.h"
#include "sales/CadVendaLinhasEscrita.h"
#include "sales/CadVendaParcelasPlano.h"
#include "sales/SaleDocument.h"
#include "sales/SaleScreen.h"

#include <QDateTime>

#include <functional>

namespace {

class InstalmentPlan : public SalesScreenTest {
protected:
    void SetUp() override
    {
        SalesScreenTest::SetUp();
        LogIn();
        Business("COMÉRCIO");
        st.Exec("UPDATE EMPRESA SET CRT = '3'");
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
        st.Exec("INSERT INTO CFOP (COD_CFOP, CFOP_ESTOQUE_SN, CFOP_FINANCEIRO_SN) VALUES ('5.102', 'S', 'S')");
        st.Exec("INSERT INTO CFOP (COD_CFOP, CFOP_ESTOQUE_SN, CFOP_FINANCEIRO_SN) VALUES ('1.102', 'S', 'S')");
        st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, VL_VENDA, STATUS, QT_ESTOQUE) VALUES (1, "
                "'CANETA', 10, 'ATIVO', 10)");
    }
    void TearDown() override
    {
        PrincipalHooks::Reset();
        SalesScreenTest::TearDown();
    }
    // A new sale of `total` in one line, its customer picked.
    TcadVendaF& NewSale(double total = 100, const QString& line = "CANETA")
    {
        TcadVendaF& f = Screen();
        vcltest::ShowForm(&f);
        f.Ocupado = true;
        WriteHeader(*f.tbClientes, "COD_CLIENTE", 1);
        f.Ocupado = false;
        f.qryListaClientes->Close();
        f.qryListaClientes->ParamByName("pCliente").SetAsInteger(1);
        f.qryListaClientes->Open();
        f.SetActiveControl(nullptr);
        f.SetPickerText(f.edtCliente, "CONSUMIDOR");
        WriteHeader(*f.tbClientes, "COD_CFOP", QStringLiteral("5.102"));
        WriteHeader(*f.tbClientes, "COD_DEPARTAMENTO", 1);
        f.ItemEmEdicao = true;
        LinhasInclui(*f.tbVendaItem, &f.Linhas,
                     {{{"NOTA_FISCAL", f.tbClientes->FieldByName("NOTA_FISCAL")->Value()},
                       {"SERVICO", line},
                       {"TIPOVENDAITEM", "PRODUTO"},
                       {"COD_PRODUTO", 1},
                       {"QTDE", 1.0},
                       {"VL_UNIT", double(total)},
                       {"VL_BRUTO", double(total)},
                       {"VL_VENDIDO", double(total)}}});
        f.ItemEmEdicao = false;
        return f;
    }
    void Choose(TcadVendaF& f, const QString& form)
    {
        f.cbFormaPagamento->SetItemIndex(f.cbFormaPagamento->Items().IndexOf(form));
        f.Parcelas->FormaMudou();
    }
    // "OUTRO" with a count, an entry and a first due date, then "&Gerar Parcelas".
    void Generate(TcadVendaF& f, int count, const QDate& first, double entry = 0)
    {
        Choose(f, "OUTRO");
        TDataSet* h = f.tbClientes;
        WriteHeader(*h, "NR_PARCELAS", int(count));
        WriteHeader(*h, "VL_ENTRADA", double(entry));
        WriteHeader(*h, "DT_1VENCIMENTO", QDateTime(first, QTime(0, 0)));
        f.btnGerarParcelas->Click();
    }
    // A first due date whose next `months` months all fall on working days.
    static QDate Weekdays(int months)
    {
        for (QDate d = QDate::currentDate().addDays(7);; d = d.addDays(1)) {
            bool ok = true;
            for (int m = 0; m < months; ++m) ok = ok && d.addMonths(m).dayOfWeek() < Qt::Saturday;
            if (ok) return d;
        }
    }
    std::vector<double> Values(TcadVendaF& f)
    {
        std::vector<double> v;
        for (f.tbParcelas->First(); !f.tbParcelas->Eof(); f.tbParcelas->Next())
            v.push_back(f.tbParcelas->FieldByName("VL_PARCELA")->AsFloat());
        return v;
    }
    int Count(const QString& table) { return st.Value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }
};

// The header's columns a generation writes before its rows: a purchase at sight falls due on its
// date; a sale of a company approving credit sales waits for approval and drops an earlier
// financing; a financed one keeps its interest, its financed value and instalment (100,00 in one
// instalment at 10%: 110,00).
TEST_F(InstalmentPlan, TheHeaderColumnsAGenerationWrites)
{
    const QDate day(2026, 3, 10);
    const struct {
        const char* name;
        bool sale, approve, financing;
        QString form;
        const char* header;
    } cases[] = {
        {"a purchase at sight", false, false, false, "À VISTA", "DT_1VENCIMENTO=2026-03-10T00:00:00.000"},
        {"a sale to approve", true, true, false, "OUTRO",
         "VENDA_APROVADO=N|VENDA_JUROS_FINAN=null|VENDA_VALOR_FINAN=null"},
        {"a financed sale", true, false, true, "OUTRO",
         "VENDA_JUROS_FINAN=10|VENDA_VALOR_FINAN=110|VENDA_PARCELA_FINAN=110"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CadVendaParcelasPlano::TGeracaoEntrada in;
        in.Figures.Restante = rtl::Currency(100);
        in.Figures.NrParcelas = 1;
        in.Figures.Sale = c.sale;
        in.Figures.DocDate = day;
        in.Figures.FirstDue = day.addDays(30);
        in.Forma = c.form;
        in.Today = day;
        in.AprovarAPrazo = c.approve;
        in.Financing = c.financing;
        in.TaxaFinan = c.financing ? 10 : 0;
        const CadVendaParcelasPlano::TGeracao g =
            CadVendaParcelasPlano::Gera(*dadosF->Dados, in, [](Qt::DayOfWeek) { return false; });
        QStringList header;
        for (const auto& [column, value] : g.Header.Columns())
            header << QString::fromLatin1(column) + "=" +
                          (value.isNull()                           ? QStringLiteral("null")
                           : value.typeId() == QMetaType::QDateTime ? value.toDateTime().toString(Qt::ISODateWithMs)
                                                                    : value.toString());
        EXPECT_EQ(header.join('|'), c.header);
        EXPECT_EQ(g.Rows.size(), 1u);
    }
}

// A customer's card with an instalment due later elsewhere: the new rows fall due on that day
// (the stored day was read as no date and the card's day never taken).
TEST_F(InstalmentPlan, ACustomersCardTakesItsLatestDueDate)
{
    const QDate first = Weekdays(2);
    const QDate cardDay = first.addDays(21);
    st.Exec("UPDATE CLIENTES SET CARTAO_CODIGO = 4455 WHERE COD_CLIENTE = 1");
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, NR_CARTAO, VL_PARCELA, BO_RECEBIDA, DT_VENCIMENTO) VALUES (900, 4455, "
            "10, 'N', ?)",
            {QDateTime(cardDay, QTime(0, 0))});
    TcadVendaF& f = NewSale(100);
    Generate(f, 2, first);
    ASSERT_EQ(f.tbParcelas->RecordCount(), 2);
    f.tbParcelas->First();
    EXPECT_EQ(rtl::DateTimeToQDateTime(f.tbParcelas->FieldByName("DT_VENCIMENTO")->AsDateTime()).date(), cardDay);
}

TEST_F(InstalmentPlan, GeneratedRowsStayCachedAnEditedValueIsBalancedAndTheSaveWritesThem)
{
    TcadVendaF& f = NewSale(100);
    const QDate first = Weekdays(3);
    Generate(f, 3, first);
    EXPECT_EQ(f.EstadoParcelas.Geradas, 3);
    EXPECT_EQ(Values(f), (std::vector<double>{33.33, 33.33, 33.34}));
    f.tbParcelas->Last();
    EXPECT_EQ(f.tbParcelas->FieldByName("DT_VENCIMENTO")->AsDateTime(), rtl::QDateToDateTime(first.addMonths(2)));
    EXPECT_EQ(f.tbParcelas->FieldByName("DESCRICAO")->AsString(), "CANETA");
    EXPECT_EQ(f.tbParcelas->FieldByName("COD_SETOR")->AsInteger(), -1);
    EXPECT_EQ(f.lblSomaParcelas->Caption(), "100,00");
    EXPECT_TRUE(f.btnGerarParcelas->Enabled());
    EXPECT_EQ(Count("RECEBER"), 0);
    // A look at the tab with its rows.
    f.suiPageControl1->SetActivePage(f.tsReceber);
    EXPECT_FALSE(vcltest::SavePng(&f, "venda-receber").isEmpty());

    // The second typed as 30,00 in the grid: the third takes the difference, the cursor goes back.
    TDataSetModel* grid = f.Parcelas->Ui.gridParcelas->Model();
    ASSERT_TRUE(grid->setData(grid->index(1, grid->ColumnOf("VL_PARCELA")), "30,00"));
    EXPECT_EQ(f.tbParcelas->State(), dsBrowse);
    EXPECT_FALSE(f.tbParcelas->UpdatesPending()) << "the rows only show what the document holds";
    EXPECT_EQ(f.tbParcelas->FieldByName("PARCELA")->AsInteger(), 2);
    EXPECT_EQ(Values(f), (std::vector<double>{33.33, 30, 36.67}));
    f.tbParcelas->Locate("PARCELA", 2, {});
    CadVendaDinheiroEscrita::Altera(*f.tbParcelas, {});
    EXPECT_EQ(f.tbParcelas->FieldByName("PARCELA")->AsInteger(), 2);

    vcltest::ExpectDialog("Venda Salva com Sucesso!");
    f.btnSalvarClick(nullptr);
    EXPECT_EQ(Count("RECEBER"), 3);
    EXPECT_DOUBLE_EQ(st.Value("SELECT SUM(VL_PARCELA) FROM RECEBER").toDouble(), 100);
    EXPECT_EQ(st.Value("SELECT VL_PARCELA FROM RECEBER WHERE PARCELA = 3").toDouble(), 36.67);
}

// The screen holds the stored sale it shows, as the sale document reads it: none while the sale is
// new, the saved sale after its save, read again when the sale is shown anew; the units around the
// screen read it through the screen.
TEST_F(InstalmentPlan, TheScreenHoldsTheStoredSaleItShowsReadAgainAfterItsSave)
{
    TcadVendaF& f = NewSale(100);
    const std::unique_ptr<ISaleScreen> sale = SaleScreen::Of(&f);
    EXPECT_EQ(sale->Document(), nullptr) << "a new sale is not stored";
    Generate(f, 2, Weekdays(2));
    vcltest::ExpectDialog("Venda Salva com Sucesso!");
    f.btnSalvarClick(nullptr);
    const int key = sale->SaleKey();
    const SaleDocument::TSaleDocument* saved = sale->Document();
    ASSERT_NE(saved, nullptr) << "the save reads the stored sale";
    EXPECT_EQ(saved->Header.NotaFiscal, key);
    EXPECT_EQ(saved->Header.TotalLiquido, rtl::Currency(100));
    QList<rtl::Currency> instalments;
    for (const SaleDocument::TInstalment& i : saved->Instalments) instalments << i.VlParcela;
    EXPECT_EQ(instalments, (QList<rtl::Currency>{rtl::Currency(50), rtl::Currency(50)}));

    // Another station's change is seen when the sale is shown again, not before.
    st.Exec("UPDATE VENDA SET OBSERVACAO = 'ENTREGAR NA PORTARIA' WHERE NOTA_FISCAL = ?", {key});
    EXPECT_EQ(sale->Document()->Header.Observacao, QString());
    sale->ShowSale(key);
    ASSERT_NE(sale->Document(), nullptr);
    EXPECT_EQ(sale->Document()->Header.Observacao, "ENTREGAR NA PORTARIA");
}

// A new document's "Receber" page starts at zero, not at the figures of the document before it.
TEST_F(InstalmentPlan, ANewDocumentShowsNoneOfTheLastOnesFigures)
{
    TcadVendaF& f = NewSale(100);
    Generate(f, 3, Weekdays(3));
    ASSERT_EQ(f.lblSomaParcelas->Caption(), "100,00");
    GiveUpHeader(*f.tbClientes);
    f.tbVendaItem->CancelUpdates();
    f.tbParcelas->CancelUpdates();
    f.btnNovoClick(nullptr);
    EXPECT_EQ(f.lblSomaParcelas->Caption(), "0,00");
    EXPECT_EQ(f.lblValorVenda->Caption(), "0,00");
    GiveUpHeader(*f.tbClientes);
}

TEST_F(InstalmentPlan, AnEntryRowAndItsDueDates)
{
    TcadVendaF& f = NewSale(100);
    const QDate first = Weekdays(2);
    Generate(f, 3, first, 10);
    std::vector<int> numbers;
    for (f.tbParcelas->First(); !f.tbParcelas->Eof(); f.tbParcelas->Next())
        numbers.push_back(f.tbParcelas->FieldByName("PARCELA")->AsInteger());
    EXPECT_EQ(numbers, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Values(f), (std::vector<double>{10, 45, 45}));
    f.tbParcelas->First();
    f.tbParcelas->Next();
    EXPECT_EQ(f.tbParcelas->FieldByName("DT_VENCIMENTO")->AsDateTime(), rtl::QDateToDateTime(first));
    // Leaving the entry edit with an entry and one instalment raises the count to 2.
    WriteHeader(*f.tbClientes, "NR_PARCELAS", 1);
    f.Parcelas->Ui.edtVlEntrada->OnExit(f.Parcelas->Ui.edtVlEntrada);
    EXPECT_EQ(f.tbClientes->FieldByName("NR_PARCELAS")->AsInteger(), 2);
    GiveUpHeader(*f.tbClientes);
}

// The plan's date edits follow each other: the first due date gives the days from the document's
// date, the days give the first due date from today; an entry left empty is 0 and keeps the count.
TEST_F(InstalmentPlan, TheDueEditsFollowEachOther)
{
    TcadVendaF& f = NewSale(100);
    Choose(f, "OUTRO");
    TDataSet* h = f.tbClientes;
    const QDate doc = rtl::DateTimeToQDate(h->FieldByName("DT_VENDA")->AsDateTime());
    WriteHeader(*h, "DT_1VENCIMENTO", QDateTime(doc.addDays(12), QTime(9, 30)));
    f.Parcelas->Ui.edtDt1Vencimento->OnExit(f.Parcelas->Ui.edtDt1Vencimento);
    EXPECT_EQ(h->FieldByName("DIAS_VENCIMENTO")->AsInteger(), 12);
    WriteHeader(*h, "DIAS_VENCIMENTO", 5);
    f.Parcelas->Ui.edtDiasVencimento->OnExit(f.Parcelas->Ui.edtDiasVencimento);
    EXPECT_EQ(h->FieldByName("DT_1VENCIMENTO")->AsDateTime(), rtl::QDateToDateTime(QDate::currentDate().addDays(5)));
    WriteHeader(*h, "VL_ENTRADA", QVariant());
    WriteHeader(*h, "NR_PARCELAS", 1);
    f.Parcelas->Ui.edtVlEntrada->OnExit(f.Parcelas->Ui.edtVlEntrada);
    EXPECT_FALSE(h->FieldByName("VL_ENTRADA")->IsNull());
    EXPECT_EQ(h->FieldByName("VL_ENTRADA")->AsFloat(), 0);
    EXPECT_EQ(h->FieldByName("NR_PARCELAS")->AsInteger(), 1);
    GiveUpHeader(*h);
}

// "NÃO GERAR COBRANÇA" is refused only to a user without the right, on a CFOP that charges or
// says nothing; a CFOP that does not charge or a document without one lets it stand.
TEST_F(InstalmentPlan, SellingWithoutChargingByTheCfopAndTheUsersRight)
{
    namespace GP = CadVendaParcelasPlano;
    TDatabase& db = *st.db->Database();
    st.Exec("INSERT INTO CFOP (COD_CFOP, CFOP_ESTOQUE_SN, CFOP_FINANCEIRO_SN) VALUES ('5.910', 'S', 'N')");
    st.Exec("INSERT INTO CFOP (COD_CFOP, CFOP_ESTOQUE_SN) VALUES ('5.949', 'S')");
    const struct {
        const char* cfop;
        bool userMay, refused;
    } cases[] = {{"5.102", false, true}, {"5.949", false, true}, {"5.910", false, false},
                 {"5.102", true, false}, {"", false, false},     {"9.999", false, true}};
    for (const auto& c : cases)
        EXPECT_EQ(GP::SemCobrancaRecusada(db, QString::fromLatin1(c.cfop), c.userMay), c.refused)
            << c.cfop << (c.userMay ? " with the right" : "");
}

TEST_F(InstalmentPlan, YesToTheSaturdayQuestionMovesEverySaturdayRowToMonday)
{
    QDate first = QDate::currentDate().addDays(7);
    while (first.dayOfWeek() != Qt::Saturday || first.addMonths(1).dayOfWeek() != Qt::Saturday)
        first = first.addDays(1);
    TcadVendaF& f = NewSale(100);
    Choose(f, "OUTRO");
    WriteHeader(*f.tbClientes, "NR_PARCELAS", 2);
    WriteHeader(*f.tbClientes, "DT_1VENCIMENTO", QDateTime(first, QTime(0, 0)));
    vcltest::ExpectDialog("Detectado Parcela em um Sábado. Deseja Lançar na Segunda-Feira?", mrYes);
    f.btnGerarParcelas->Click();
    std::vector<QDate> dues;
    for (f.tbParcelas->First(); !f.tbParcelas->Eof(); f.tbParcelas->Next())
        dues.push_back(rtl::DateTimeToQDate(f.tbParcelas->FieldByName("DT_VENCIMENTO")->AsDateTime()));
    EXPECT_EQ(dues, (std::vector<QDate>{first.addDays(2), first.addMonths(1).addDays(2)}));
    EXPECT_EQ(vcltest::ShownTexts().size(), 1);
    GiveUpHeader(*f.tbClientes);
}

// "&Gerar Parcelas" pressed from the keyboard: once the rows are made its button has the focus
// again, so the next key (F4 to save) reaches the screen instead of no control.
TEST_F(InstalmentPlan, GeneratingGivesTheFocusBackToItsButton)
{
    TcadVendaF& f = NewSale(100);
    f.suiPageControl1->SetActivePage(f.tsReceber);
    Choose(f, "OUTRO");
    WriteHeader(*f.tbClientes, "NR_PARCELAS", 2);
    WriteHeader(*f.tbClientes, "DT_1VENCIMENTO", QDateTime(Weekdays(2), QTime(0, 0)));
    f.btnGerarParcelas->SetFocus();
    ASSERT_TRUE(f.btnGerarParcelas->Focused());
    f.btnGerarParcelas->Click();
    EXPECT_EQ(f.EstadoParcelas.Geradas, 2);
    EXPECT_TRUE(f.btnGerarParcelas->Focused());
    GiveUpHeader(*f.tbClientes);
}

// A refused generation leaves no row, cached or stored.
TEST_F(InstalmentPlan, ACreditLimitOrABlockedCustomerLeavesNoRow)
{
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, COD_CLIENTE, DT_VENDA, COD_DEPARTAMENTO, COD_CFOP, ENTRADA_SAIDA, "
            "BO_ORCAMENTO) VALUES (900, 900, 1, CURRENT_TIMESTAMP, 1, '5.102', 'SAÍDA', 'N')");
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, PARCELA, VL_PARCELA, BO_RECEBIDA, "
            "DT_VENCIMENTO) VALUES (900, 900, 1, 1, 400, 'N', CURRENT_DATE + 10)");
    const struct {
        const char* name;
        const char* customer;
        const char* message;
    } cases[] = {
        {"limit", "UPDATE CLIENTES SET CLI_VL_LIMITE_MENSAL = 500, CLI_BLOQUEADO = 'N'",
         "SALDO INDISPONÍVEL!       Em "},
        {"blocked", "UPDATE CLIENTES SET CLI_VL_LIMITE_MENSAL = 0, CLI_BLOQUEADO = 'S'",
         "Bloqueado para vendas a prazo!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        st.Exec(c.customer);
        vcltest::Reset();
        TcadVendaF& f = NewSale(200);
        vcltest::ExpectDialog(c.message);
        Generate(f, 1, Weekdays(1));
        EXPECT_TRUE(vcltest::ShownTexts().join("|").contains("Disponível R$100,00.") ==
                    (c.name == std::string("limit")));
        EXPECT_TRUE(f.tbParcelas->IsEmpty());
        EXPECT_EQ(Count("RECEBER"), 1);
        EXPECT_TRUE(f.btnGerarParcelas->Enabled());
        GiveUpHeader(*f.tbClientes);
        screen.reset();
    }
}

TEST_F(InstalmentPlan, PaymentFormsByForm)
{
    TcadVendaF& f = NewSale(100);
    const QDate today = QDate::currentDate();
    // "À VISTA": one row on the document date.
    Choose(f, "À VISTA");
    ASSERT_EQ(f.tbParcelas->RecordCount(), 1);
    EXPECT_EQ(rtl::DateTimeToQDate(f.tbParcelas->FieldByName("DT_VENCIMENTO")->AsDateTime()), today);
    EXPECT_DOUBLE_EQ(f.tbParcelas->FieldByName("VL_PARCELA")->AsFloat(), 100);
    EXPECT_EQ(f.tbClientes->FieldByName("FORMA_PAGAMENTO")->AsString(), "À VISTA");
    // "PERMUTA": received, described "PERMUTA", paid on its due date.
    Choose(f, "PERMUTA");
    ASSERT_EQ(f.tbParcelas->RecordCount(), 1);
    EXPECT_EQ(f.tbParcelas->FieldByName("DESCRICAO")->AsString(), "PERMUTA");
    EXPECT_EQ(f.tbParcelas->FieldByName("BO_RECEBIDA")->AsString(), "S");
    EXPECT_EQ(f.tbParcelas->FieldByName("DT_PGTO")->AsDateTime(),
              f.tbParcelas->FieldByName("DT_VENCIMENTO")->AsDateTime());
    EXPECT_DOUBLE_EQ(f.tbParcelas->FieldByName("VL_REC_DINHEIRO")->AsFloat(), 100);
    // "NÃO GERAR COBRANÇA": no rows, both displays 0,00.
    Choose(f, "NÃO GERAR COBRANÇA");
    EXPECT_TRUE(f.tbParcelas->IsEmpty());
    EXPECT_EQ(f.lblSomaParcelas->Caption(), "0,00");
    // Without the right, leaving the combo on it empties it.
    st.Exec("UPDATE USUARIOS SET VENDA_SEM_FINANCEIRO = 'N' WHERE CODIGO = 50");
    dadosF->OpenUsuarios("CAIXA");
    vcltest::ExpectDialog("Você não tem permissões fazer venda sem cobrança!");
    f.Parcelas->FormaSaiu();
    EXPECT_TRUE(f.tbClientes->FieldByName("FORMA_PAGAMENTO")->IsNull());
    // "CRÉDITO CLIENTE" is for returns only.
    vcltest::ExpectDialog("Apenas na devolução você poderá adicionar um crédito ao cliente!");
    Choose(f, "CRÉDITO CLIENTE");
    EXPECT_TRUE(f.tbClientes->FieldByName("FORMA_PAGAMENTO")->IsNull());
    GiveUpHeader(*f.tbClientes);
}

TEST_F(InstalmentPlan, APurchaseGetsItsPayables)
{
    TcadVendaF& f = NewSale(100);
    WriteHeader(*f.tbClientes, "COD_CFOP", QStringLiteral("1.102"));
    WriteHeader(*f.tbClientes, "ENTRADA_SAIDA", QStringLiteral("ENTRADA"));
    const QDate first = Weekdays(3);
    Generate(f, 3, first, 10);
    EXPECT_TRUE(f.tbParcelas->IsEmpty());
    ASSERT_EQ(f.tbPagar->RecordCount(), 3);
    std::vector<double> values;
    for (f.tbPagar->First(); !f.tbPagar->Eof(); f.tbPagar->Next()) {
        values.push_back(f.tbPagar->FieldByName("VLR_PARCELA")->AsFloat());
        EXPECT_EQ(f.tbPagar->FieldByName("COD_SETOR")->AsInteger(), -2);
        EXPECT_EQ(f.tbPagar->FieldByName("MOEDA_ID")->AsInteger(), 1);
        EXPECT_EQ(f.tbPagar->FieldByName("TOT_PARCELAS")->AsInteger(), 3);
    }
    EXPECT_EQ(values, (std::vector<double>{10, 45, 45}));
    EXPECT_EQ(f.FlatEdit7->Text(), "COMPRAS");
    EXPECT_EQ(Count("PARCELAS_PAGAR"), 0);
    GiveUpHeader(*f.tbClientes);
}

TEST_F(InstalmentPlan, RowRulesOnPost)
{
    // The deposit box prefixes the first line's text; a row of a document with an entry posted
    // without a number is row 1.
    TcadVendaF& f = NewSale(100, "ENTREGA");
    WriteHeader(*f.tbClientes, "DEPOSITO", QStringLiteral("S"));
    WriteHeader(*f.tbClientes, "VL_ENTRADA", 10.0);
    WriteHeader(*f.tbClientes, "NOTA_TOT_RESTANTE", 100.0);
    CadVendaDinheiroEscrita::Acrescenta(*f.tbParcelas, [&](TDataSet& r) {
        r.FieldByName("COD_CLIENTE")->SetAsInteger(1);
        r.FieldByName("VL_PARCELA")->SetAsFloat(100);
    });
    EXPECT_EQ(f.tbParcelas->FieldByName("DESCRICAO")->AsString(), "DEPÓSITO - ENTREGA");
    EXPECT_EQ(f.tbParcelas->FieldByName("PARCELA")->AsInteger(), 1);
    EXPECT_FALSE(f.tbParcelas->FieldByName("REC_CODIGO")->IsNull());
    GiveUpHeader(*f.tbClientes);
}

TEST_F(InstalmentPlan, ManualChangesAskTheKeypadAndMustAddUp)
{
    TcadVendaF& f = NewSale(100);
    Generate(f, 2, Weekdays(2));
    QStringList asked;
    bool refuse = true;
    PrincipalHooks::Keypad() = [&](const QString& permission, const QString& text) {
        asked << permission + ":" + text;
        return refuse;
    };
    f.Parcelas->AlterarVencValores();
    EXPECT_EQ(asked, QStringList{"EXCLUIR_RECEBER:ALTERAR VENC.PARC.VENDA"});
    EXPECT_FALSE(f.Parcelas->Ui.btnSalvarAlteracoes->Enabled());
    refuse = false;
    f.Parcelas->AlterarVencValores();
    EXPECT_TRUE(f.Parcelas->Ui.btnSalvarAlteracoes->Enabled());
    EXPECT_FALSE(f.gridParcelas->ReadOnly());
    EXPECT_EQ(dadosF->AuthorisingUserCode, dadosF->UserCode);
    // A sum that differs from the net amount is refused; balanced rows are accepted.
    f.lblValorLiquido->SetCaption("90,00");
    vcltest::ExpectDialog("Parcelas a receber diferente do valor final da venda!");
    f.Parcelas->SalvarAlteracoes();
    EXPECT_TRUE(f.Parcelas->Ui.btnSalvarAlteracoes->Enabled());
    f.lblValorLiquido->SetCaption("100,00");
    f.Parcelas->SalvarAlteracoes();
    EXPECT_TRUE(f.gridParcelas->ReadOnly());
    EXPECT_TRUE(f.btnGerarParcelas->Enabled());
    GiveUpHeader(*f.tbClientes);
}

// The side panel shows the stored payable's employee, group, vehicle and department.
TEST_F(InstalmentPlan, ThePayablesSidePanelFollowsTheStoredRow)
{
    TcadVendaF& f = NewSale(100);
    const int key = f.tbClientes->FieldByName("NOTA_FISCAL")->AsInteger();
    st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO) VALUES (3, 'JOAO')");
    st.Exec("INSERT INTO SETORES (COD_SETOR, SETOR) VALUES (4, 'ALUGUEL')");
    st.Exec("INSERT INTO PARCELAS_PAGAR (CD_CONTASPAGAR, NOTA_FISCAL, NR_PARCELA, COD_FUNCIONARIO, COD_SETOR, "
            "COD_DEPARTAMENTO) VALUES (77, ?, 1, 3, 4, 1)",
            {key});
    f.tbPagar->Refresh();
    ASSERT_EQ(f.tbPagar->RecordCount(), 1);
    f.Pagar->Rolou(f.tbPagar);
    EXPECT_EQ(f.FlatEdit20->Text(), "JOAO");
    EXPECT_EQ(f.FuncionarioEscolhido, 3);
    EXPECT_EQ(f.FlatEdit7->Text(), "ALUGUEL");
    EXPECT_EQ(f.GrupoEscolhido, 4);
    EXPECT_EQ(f.FlatEdit8->Text(), "LOJA");
    EXPECT_EQ(f.DepartamentoEscolhido, 1);
    EXPECT_EQ(f.VeiculoEscolhido, -1);
    EXPECT_TRUE(f.FlatEdit22->Text().isEmpty());
    GiveUpHeader(*f.tbClientes);
}

} // namespace
