// The money rows the sale document's save writes, on a real database: a sale whose two
// instalments the tab generates, then altered (one instalment changed, one dropped, the old cash
// and bank rows of its earlier settlement removed) and a purchase with two payables, compared
// column by column with a committed dump made from the save as it stood when the screen posted
// its own datasets. Then an alteration refused by the cash lock or the account's lock, which
// writes nothing, and an instalment changed by another station meanwhile.

#include "SalesFixture.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/DataModel.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaDetalhesEscrita.h"
#include "sales/CadVendaLinhasEscrita.h"
#include "sales/SaleDocumentMoney.h"
#include "sales/SaleScreen.h"
#include "tests/support/Golden.h"
#include "tests/support/SaleRowsDump.h"

#include <QDateTime>

#include <functional>
#include <memory>

namespace {

// Every column of every row of the money tables and the replication log, nulls left out, keys
// in order. A moment of the last day (a date the screen takes from the clock) reads "<agora>".
QString MoneyDump(TDatabase& db)
{
    return salerows::DumpByValue(db, {{"CAIXA", "COD_CAIXA"},
                                      {"CAIXA_BANCO", "COD_CAIXA_BANCO"},
                                      {"RECEBER", "REC_CODIGO"},
                                      {"CHEQUES", "NR_SEQ"},
                                      {"PARCELAS_PAGAR", "CD_CONTASPAGAR"},
                                      {"CAD_REPLICA", "REPLICA_CODIGO"}});
}

class SaleMoneyRows : public SalesScreenTest {
protected:
    void SetUp() override
    {
        SalesScreenTest::SetUp();
        LogIn();
        Business("COMÉRCIO");
        st.Exec("UPDATE EMPRESA SET CRT = '3'");
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
        st.Exec("INSERT INTO CFOP (COD_CFOP, CFOP_ESTOQUE_SN, CFOP_ESTOQUE_FISCAL_SN) VALUES ('5.102', 'S', 'S')");
        st.Exec("INSERT INTO CFOP (COD_CFOP, CFOP_ESTOQUE_SN, CFOP_ESTOQUE_FISCAL_SN) VALUES ('1.102', 'S', 'S')");
        st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, VL_VENDA, STATUS, QT_ESTOQUE) VALUES (1, "
                "'CANETA', 10, 'ATIVO', 10)");
        // Fixed keys, so that the dump does not depend on the template's generators.
        for (const char* g : {"GEN_CAIXA_ID", "GEN_CAIXA_BANCO_ID", "GEN_RECEBER_ID", "GEN_CHEQUES_ID",
                              "GEN_PARCELASPAGAR_ID", "GEN_VENDA_ID", "GEN_NF_ID"})
            dadosF->Dados->ExecDirect(QStringLiteral("ALTER SEQUENCE %1 RESTART WITH 100").arg(QLatin1String(g)));
    }
    void TearDown() override
    {
        PrincipalHooks::Reset();
        SalesScreenTest::TearDown();
    }
    static QVariant Day(int y, int m, int d, int h = 0, int min = 0)
    {
        return QDateTime(QDate(y, m, d), QTime(h, min));
    }
    // A new document of two pens dated 10/03/2026, its plan typed in the tab: two instalments,
    // the first due 14/04/2026.
    TcadVendaF& NewDocument(bool purchase)
    {
        TcadVendaF& f = Screen();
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
        WriteHeader(*h, "COD_CFOP", QString(purchase ? "1.102" : "5.102"));
        WriteHeader(*h, "COD_DEPARTAMENTO", 1);
        WriteHeader(*h, "DT_VENDA", Day(2026, 3, 10, 10, 30));
        if (purchase) {
            WriteHeader(*h, "ENTRADA_SAIDA", QStringLiteral("ENTRADA"));
            WriteHeader(*h, "NF_ENTRADA", QStringLiteral("777"));
            WriteHeader(*h, "NOTA_GERAR_SPED", QStringLiteral("N"));
        }
        TColunasLinha line{{"NOTA_FISCAL", h->FieldByName("NOTA_FISCAL")->Value()},
                           {"SERVICO", "CANETA"},
                           {"TIPOVENDAITEM", "PRODUTO"},
                           {"COD_PRODUTO", 1}};
        if (purchase) line.append(qMakePair(QStringLiteral("COD_CFOP"), QVariant("1.102")));
        line.append(TColunasLinha{{"QTDE", 2.0}, {"VL_UNIT", 10.0}, {"VL_BRUTO", 20.0}, {"VL_VENDIDO", 20.0}});
        f.ItemEmEdicao = true;
        LinhasInclui(*f.tbVendaItem, &f.Linhas, {line});
        f.ItemEmEdicao = false;
        WriteHeader(*h, "FORMA_PAGAMENTO", QStringLiteral("OUTRO"));
        WriteHeader(*h, "NR_PARCELAS", 2);
        WriteHeader(*h, "VL_ENTRADA", 0.0);
        WriteHeader(*h, "DIAS_VENCIMENTO", 30);
        WriteHeader(*h, "DT_1VENCIMENTO", Day(2026, 4, 14));
        f.Parcelas->Gera();
        f.lblSomaParcelas->SetCaption(f.edtRestante->Text());
        return f;
    }
    // The sale saved, then altered: its total changes, the first instalment takes the new value
    // and another day, the second goes, and the cash and bank rows of its earlier settlement go
    // with the old total.
    void SaleAndAlteration()
    {
        TcadVendaF& f = NewDocument(false);
        ASSERT_EQ(f.tbParcelas->RecordCount(), 2);
        vcltest::ExpectDialog("Venda Salva com Sucesso!");
        f.btnSalvarClick(nullptr);
        ASSERT_EQ(HeaderState(*f.tbClientes), THeaderState::Shown) << vcltest::ShownTexts().join("|").toStdString();
        const int key = f.tbClientes->FieldByName("NOTA_FISCAL")->AsInteger();
        st.Exec("INSERT INTO CAIXA (COD_CAIXA, NOTA_FISCAL, DT_CAIXA, CREDITO, DESCRICAO) VALUES (1, ?, '2026-03-10 "
                "11:00:00', 5, "
                "'RECEBIMENTO')",
                {key});
        st.Exec("INSERT INTO CAIXA_BANCO (COD_CAIXA_BANCO, NOTA_FISCAL, DT_CAIXA_BANCO, CREDITO) VALUES (1, ?, "
                "'2026-03-10 11:00:00', 5)",
                {key});
        f.btnAlterarClick(nullptr);
        TDataSet* h = f.tbClientes;
        WriteHeader(*h, "TOTAL_LIQUIDO", 15.0);
        WriteHeader(*h, "NOTA_TOT_RESTANTE", 15.0);
        f.tbParcelas->First();
        CadVendaDinheiroEscrita::Altera(*f.tbParcelas, [&](TDataSet& r) {
            r.FieldByName("VL_PARCELA")->SetAsFloat(15);
            r.FieldByName("DT_VENCIMENTO")->SetValue(Day(2026, 4, 20));
        });
        f.tbParcelas->Last();
        CadVendaDinheiroEscrita::Remove(*f.tbParcelas);
        f.lblSomaParcelas->SetCaption(f.edtRestante->Text());
        // The total changed after the form was chosen: it is asked again first.
        vcltest::ExpectDialog("Favor escolher uma forma de pagamento!");
        f.btnSalvarClick(nullptr);
        WriteHeader(*h, "FORMA_PAGAMENTO", QStringLiteral("OUTRO"));
        vcltest::ExpectDialog("Atenção, a antiga baixa no caixa foi extornada!");
        vcltest::ExpectDialog("Venda Salva com Sucesso!");
        f.btnSalvarClick(nullptr);
        ASSERT_EQ(HeaderState(*f.tbClientes), THeaderState::Shown) << vcltest::ShownTexts().join("|").toStdString();
        screen.reset();
    }
    // In purchase mode, so that the payables carry the supplier's document number.
    void Purchase()
    {
        main->PurchaseMode = true;
        TcadVendaF& f = NewDocument(true);
        ASSERT_EQ(f.tbPagar->RecordCount(), 2);
        // Saved, a new purchase follows at once.
        vcltest::ExpectDialog("Compra Salva com Sucesso!");
        f.btnSalvarClick(nullptr);
        screen.reset();
        main->PurchaseMode = false;
    }
};

TEST_F(SaleMoneyRows, TheRowsOfASaleItsAlterationAndAPurchaseAreTheReferenceOnes)
{
    SaleAndAlteration();
    Purchase();
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_SALES_GOLDEN_DIR) + "/linhas_dinheiro_venda.txt",
                                MoneyDump(*dadosF->Dados)));
}

// The old cash or bank rows of an altered sale lie inside a locked period: the save is refused
// with the lock's message and writes nothing; the screen stays editing with every change.
TEST_F(SaleMoneyRows, AnAlterationInsideALockIsRefusedAndWritesNothing)
{
    st.Exec(
        "INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, DIGITO, CONTA, "
        "DIGITO2, "
        "COD_PAIS, COD_ESTADO, COD_IBGE, TITULAR) VALUES (1, 1, 1, 'CORRENTE', '1000', '5', '9901', '7', 1, 'SP', '1', "
        "'LOJA')");
    const struct {
        const char* Name;
        const char* Row;
        const char* Lock;
        const char* Message;
    } cases[] = {
        {"caixa",
         "INSERT INTO CAIXA (COD_CAIXA, NOTA_FISCAL, DT_CAIXA, CREDITO) VALUES (1, ?, '2026-03-10 11:00:00', 5)",
         "UPDATE CONFIGURACOES SET DT_BLOQUEIO = '2026-03-15'",
         "Impossível salvar. Bloqueado caixa até dia 15/03/2026!"},
        {"conta",
         "INSERT INTO CAIXA_BANCO (COD_CAIXA_BANCO, NOTA_FISCAL, DT_CAIXA_BANCO, CREDITO, COD_CONTAS_EMPRESA) VALUES "
         "(1, ?, "
         "'2026-03-10 11:00:00', 5, 1)",
         "UPDATE CONTAS_EMPRESAS SET DT_BLOQUEIO = '2026-03-15' WHERE COD_CONTAS_EMPRESA = 1",
         "Impossível salvar. Conta bloqueada até dia 15/03/2026!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const char* t : {"CAIXA", "CAIXA_BANCO", "RECEBER", "PARCELAS_PAGAR", "VENDAITEM", "VENDA"})
            st.Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        st.Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = NULL");
        st.Exec("UPDATE CONTAS_EMPRESAS SET DT_BLOQUEIO = NULL");
        vcltest::Reset();
        TcadVendaF& f = NewDocument(false);
        vcltest::ExpectDialog("Venda Salva com Sucesso!");
        f.btnSalvarClick(nullptr);
        ASSERT_EQ(HeaderState(*f.tbClientes), THeaderState::Shown) << vcltest::ShownTexts().join("|").toStdString();
        const int key = f.tbClientes->FieldByName("NOTA_FISCAL")->AsInteger();
        st.Exec(c.Row, {key});
        st.Exec(c.Lock);
        const QString before = MoneyDump(*dadosF->Dados);
        f.btnAlterarClick(nullptr);
        WriteHeader(*f.tbClientes, "TOTAL_LIQUIDO", 15.0);
        WriteHeader(*f.tbClientes, "NOTA_TOT_RESTANTE", 15.0);
        f.tbParcelas->Last();
        CadVendaDinheiroEscrita::Remove(*f.tbParcelas);
        CadVendaDinheiroEscrita::Altera(*f.tbParcelas,
                                        [&](TDataSet& r) { r.FieldByName("VL_PARCELA")->SetAsFloat(15); });
        f.lblSomaParcelas->SetCaption(f.edtRestante->Text());
        vcltest::ExpectDialog("Favor escolher uma forma de pagamento!");
        f.btnSalvarClick(nullptr);
        WriteHeader(*f.tbClientes, "FORMA_PAGAMENTO", QStringLiteral("OUTRO"));
        vcltest::ExpectDialog(QString::fromUtf8(c.Message));
        f.btnSalvarClick(nullptr);
        vcltest::Verify();
        EXPECT_EQ(MoneyDump(*dadosF->Dados), before);
        EXPECT_DOUBLE_EQ(st.Value("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = ?", {key}).toDouble(), 20);
        EXPECT_TRUE(f.HeaderEditing());
        EXPECT_TRUE(f.Rascunhos.De(f.tbParcelas)->Pending()) << "the refused change stays the document's";
        screen.reset();
    }
}

// An instalment settled by another station after the screen read it: the alteration is refused,
// nothing of it is written, and the settlement stays.
TEST_F(SaleMoneyRows, AnInstalmentChangedElsewhereIsNotOverwritten)
{
    TcadVendaF& f = NewDocument(false);
    vcltest::ExpectDialog("Venda Salva com Sucesso!");
    f.btnSalvarClick(nullptr);
    ASSERT_EQ(HeaderState(*f.tbClientes), THeaderState::Shown) << vcltest::ShownTexts().join("|").toStdString();
    const int key = f.tbClientes->FieldByName("NOTA_FISCAL")->AsInteger();
    f.btnAlterarClick(nullptr);
    f.tbParcelas->First();
    const int first = f.tbParcelas->FieldByName("REC_CODIGO")->AsInteger();
    st.Exec("UPDATE RECEBER SET BO_RECEBIDA = 'S', VL_REC_DINHEIRO = 10 WHERE REC_CODIGO = ?", {first});
    CadVendaDinheiroEscrita::Altera(*f.tbParcelas,
                                    [&](TDataSet& r) { r.FieldByName("DT_VENCIMENTO")->SetValue(Day(2026, 4, 20)); });
    vcltest::ExpectDialog("Este registro foi editado por outro usuário, cancele a operação!");
    f.btnSalvarClick(nullptr);
    vcltest::Verify();
    EXPECT_EQ(st.Value("SELECT BO_RECEBIDA FROM RECEBER WHERE REC_CODIGO = ?", {first}).toString(), "S");
    EXPECT_EQ(
        st.Value("SELECT COUNT(*) FROM RECEBER WHERE REC_CODIGO = ? AND DT_VENCIMENTO = '2026-04-14'", {first}).toInt(),
        1);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE NOTA_FISCAL = ?", {key}).toInt(), 2);
}

// Every payable of the document takes its number: an exit's own (as the definitive one may be
// drawn by the save), an entry's from the supplier's document, in NF and NOTAFISCAL.
// The money rows only show what the document holds: a write of their own is refused with the
// view's message and changes neither the rows nor the document; a typed text the field cannot read
// is refused as the field refuses it, and changes nothing either.
TEST_F(SaleMoneyRows, TheMoneyRowsTakeNoWriteOfTheirOwn)
{
    TcadVendaF& f = NewDocument(false);
    const struct {
        const char* name;
        std::function<void(TDataSet&)> write;
    } refused[] = {
        {"edit", [](TDataSet& d) { d.Edit(); }},
        {"append", [](TDataSet& d) { d.Append(); }},
        {"insert", [](TDataSet& d) { d.Insert(); }},
        {"delete", [](TDataSet& d) { d.Delete(); }},
    };
    // A payable beside the sale's instalments, added as the screen adds one.
    CadVendaDinheiroEscrita::Acrescenta(*f.tbPagar, [](TDataSet& r) {
        r.FieldByName("NR_PARCELA")->SetAsInteger(1);
        r.FieldByName("VLR_PARCELA")->SetAsFloat(5);
    });
    for (TDataSet* rows : {static_cast<TDataSet*>(f.tbParcelas), static_cast<TDataSet*>(f.tbPagar)}) {
        ASSERT_TRUE(rows->ViewOnly()) << rows->Name.toStdString();
        rows->First();
        const int count = rows->RecordCount();
        const size_t held = f.Rascunhos.De(rows)->Changes().size();
        ASSERT_GT(count, 0);
        for (const auto& c : refused) {
            SCOPED_TRACE(rows->Name.toStdString() + " " + c.name);
            try {
                c.write(*rows);
                ADD_FAILURE() << "not refused";
            } catch (const EDatabaseError& e) {
                EXPECT_EQ(e.Message(), rows->Name + QStringLiteral(": o conjunto de dados apenas mostra os registros; "
                                                                   "não aceita inclusão, alteração nem exclusão"));
            }
            EXPECT_EQ(rows->State(), dsBrowse);
            EXPECT_EQ(rows->RecordCount(), count);
            EXPECT_FALSE(rows->UpdatesPending());
            EXPECT_EQ(f.Rascunhos.De(rows)->Changes().size(), held);
        }
        SCOPED_TRACE(rows->Name.toStdString() + " typed");
        TField* value =
            rows->FindField("VL_PARCELA") ? rows->FieldByName("VL_PARCELA") : rows->FieldByName("VLR_PARCELA");
        const double shown = value->AsFloat();
        const auto before = f.Rascunhos.De(rows)->Changes();
        EXPECT_THROW(CadVendaDinheiroEscrita::Digitado(*rows, *value, "DEZ"), std::exception);
        EXPECT_EQ(value->AsFloat(), shown);
        EXPECT_EQ(rows->State(), dsBrowse);
        ASSERT_EQ(f.Rascunhos.De(rows)->Changes().size(), before.size());
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(f.Rascunhos.De(rows)->Changes()[i].Values, before[i].Values);
        // A value typed into the row's cell of its grid is the document's, and the row shows it.
        TDataSetModel* grid = (rows == f.tbParcelas ? f.Parcelas->Ui.gridParcelas : f.Parcelas->Ui.gridPagar)->Model();
        ASSERT_TRUE(grid->setData(grid->index(0, grid->ColumnOf(value->FieldName())), "7,50"));
        rows->First();
        EXPECT_DOUBLE_EQ(value->AsFloat(), 7.5);
        EXPECT_EQ(rows->State(), dsBrowse);
        EXPECT_FALSE(rows->UpdatesPending());
        int typed = 0;
        for (const TPendingChange& c : f.Rascunhos.De(rows)->Changes())
            for (const auto& [column, v] : c.Values)
                if (column == value->FieldName() && v.toDouble() == 7.5) ++typed;
        EXPECT_EQ(typed, 1);
    }
    GiveUpHeader(*f.tbClientes);
    f.tbParcelas->CancelUpdates();
    f.tbPagar->CancelUpdates();
}

// A stored sale altered with nothing moved (its total, its one line, its first instalment's
// receipt mark) posts its instalments without a description again, as it always did: each takes
// the description and the scheduling date every posted instalment takes, and the save writes them.
TEST_F(SaleMoneyRows, AnAlteredSaleWithNothingMovedPostsItsUndescribedInstalmentsAgain)
{
    TcadVendaF& f = NewDocument(false);
    vcltest::ExpectDialog("Venda Salva com Sucesso!");
    f.btnSalvarClick(nullptr);
    ASSERT_EQ(HeaderState(*f.tbClientes), THeaderState::Shown) << vcltest::ShownTexts().join("|").toStdString();
    const int key = f.tbClientes->FieldByName("NOTA_FISCAL")->AsInteger();
    st.Exec("UPDATE RECEBER SET DESCRICAO = NULL, DT_PROGRAMACAO = NULL WHERE NOTA_FISCAL = ? AND PARCELA = 2", {key});
    const std::unique_ptr<ISaleScreen> sale = SaleScreen::Of(&f);
    sale->ShowSale(key);
    f.btnAlterarClick(nullptr);
    ASSERT_TRUE(f.HeaderEditing());
    EXPECT_FALSE(f.Rascunhos.De(f.tbParcelas)->Pending()) << "nothing changed before the save";
    vcltest::ExpectDialog("Venda Salva com Sucesso!");
    f.btnSalvarClick(nullptr);
    ASSERT_EQ(HeaderState(*f.tbClientes), THeaderState::Shown) << vcltest::ShownTexts().join("|").toStdString();
    const auto row = [&](int instalment) {
        return st
            .Value("SELECT DESCRICAO || '|' || CAST(DT_PROGRAMACAO AS DATE) || '|' || CAST(DT_VENCIMENTO AS DATE) "
                   "FROM RECEBER WHERE NOTA_FISCAL = ? AND PARCELA = ?",
                   {key, instalment})
            .toString();
    };
    EXPECT_EQ(row(1), "CANETA|2026-04-14|2026-04-14");
    EXPECT_EQ(row(2), "CANETA|2026-05-14|2026-05-14");
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE NOTA_FISCAL = ?", {key}).toInt(), 2);
    EXPECT_FALSE(f.tbParcelas->UpdatesPending());
    EXPECT_FALSE(f.Rascunhos.De(f.tbParcelas)->Pending());
}

TEST_F(SaleMoneyRows, PayablesTakeTheDocumentsNumber)
{
    TDatabase& db = *dadosF->Dados;
    st.Exec("INSERT INTO PARCELAS_PAGAR (CD_CONTASPAGAR, NOTA_FISCAL, NR_PARCELA, NF) VALUES (1, 5, 1, '9')");
    SaleDocumentMoney::TMoney money;
    SaleDocumentMoney::TPayableStep added;
    added.Row.Key = 2;
    added.Row.NotaFiscal = 5;
    added.Row.Parcela = 2;
    added.Row.Valor = rtl::Currency(10);
    money.Payables.push_back(added);
    money.PayablesHeld = true;
    money.EntryNumber = QStringLiteral("777");
    {
        TTransactionGuard guard(&db, QStringLiteral("teste"));
        SaleDocumentMoney::Write(db, 5, money, true, QVariant(qlonglong(321)));
        guard.Commit();
    }
    EXPECT_EQ(st.Value("SELECT LIST(NF, ',') FROM (SELECT NF FROM PARCELAS_PAGAR ORDER BY CD_CONTASPAGAR)").toString(),
              "321,321");
    EXPECT_TRUE(st.Value("SELECT FIRST 1 NOTAFISCAL FROM PARCELAS_PAGAR WHERE NOTAFISCAL IS NOT NULL").isNull());
    money.Payables.clear();
    SaleDocumentMoney::Write(db, 5, money, false, QVariant());
    EXPECT_EQ(
        st.Value("SELECT LIST(NF || '/' || NOTAFISCAL, ',') FROM (SELECT NF, NOTAFISCAL FROM PARCELAS_PAGAR ORDER BY "
                 "CD_CONTASPAGAR)")
            .toString(),
        "777/777,777/777");
}

} // namespace
