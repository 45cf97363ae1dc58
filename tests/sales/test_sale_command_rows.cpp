// The document screen's commands on its datasets, without the screen, on a real database: the
// caches each command gives up, the sale number on the money rows and an open form hiding them,
// the changes of the lines (their commissions, a rental's substitution, a quantity), the quote
// switch, the consumer of a new document, the header given up, the document read again before it is excluded, a failed
// copy, and what the save's checks read of the customer list and the money rows.

#include "ErrorFiles.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/win/Paths.h"
#include "sales/CadVendaCabecalhoEscrita.h"
#include "sales/CadVendaColeta.h"
#include "sales/CadVendaDocumentoDados.h"
#include "sales/CadVendaRules.h"
#include "sales/SaleCheckinStay.h"
#include "sales/SaleDocumentDraft.h"
#include "sales/SaleDocumentHeader.h"
#include "tests/db/DbTestTools.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <exception>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

namespace Doc = CadVendaDocumento;

class SaleCommandRows : public ::testing::Test {
protected:
    void SetUp() override { t_ = TestDatabase::Create(); }
    TDatabase& db() { return *t_->Database(); }
    void Exec(const QString& sql, const QVariantList& params = {}) { db().ExecSQL(sql, params); }
    // A table of the screen's kind: keeps its changes in its cache, optionally filtered.
    std::unique_ptr<TTable> Cache(const QString& table, const QString& index, const QString& filter = QString())
    {
        auto t = std::make_unique<TTable>(&db());
        t->TableName = table;
        t->IndexFieldNames = index;
        if (!filter.isEmpty()) {
            t->SetFilter(filter);
            t->SetFiltered(true);
        }
        t->SetCachedUpdates(true);
        t->Open();
        return t;
    }
    // Every row of the table as the cache holds it, whatever its filter.
    static QStringList Rows(TTable& t, const QStringList& columns)
    {
        const bool filtered = t.Filtered();
        t.SetFiltered(false);
        QStringList out;
        for (t.First(); !t.Eof(); t.Next()) {
            QStringList values;
            for (const QString& c : columns) values << t.FieldByName(c)->AsString();
            out << values.join(" | ");
        }
        t.SetFiltered(filtered);
        return out;
    }
    std::unique_ptr<TestDatabase> t_;
};

// The document's draft of the lines: each stored line changed, as "key: COLUMN=value ..." over its
// columns other than the typed ones, by name, a null as "null".
QStringList DraftShown(const SaleDocument::TLinesDraft& draft)
{
    QStringList out;
    for (const SaleLines::TLineEdit& e : draft.Edits()) {
        QStringList columns;
        for (const auto& [column, value] : e.Columns)
            columns << column + "=" + (value.isNull() ? QStringLiteral("null") : value.toString());
        columns.sort();
        out << QString::number(e.Item) + ": " + columns.join(' ');
    }
    return out;
}

// Each line's change as "key: COLUMN=value ...", a null as "null".
QStringList Shown(const std::vector<TLinhaAlterada>& changes)
{
    QStringList out;
    for (const TLinhaAlterada& c : changes) {
        QStringList columns;
        for (const auto& [column, value] : c.Columns)
            columns << column + "=" + (value.isNull() ? QStringLiteral("null") : value.toString());
        out << c.Key.toString() + ": " + columns.join(' ');
    }
    return out;
}

TEST_F(SaleCommandRows, TheCachesEachCommandGivesUp)
{
    using C = Doc::TCache;
    using K = Doc::TComando;
    const struct {
        K comando;
        const char* ramo;
        bool aba;
        std::vector<C> caches;
    } cases[] = {
        {K::Cancelar,
         "COMÉRCIO",
         false,
         {C::ItensCompl, C::Itens, C::Colunas, C::Odonto, C::Parcelas, C::Pagar, C::Devolucao, C::Transporte, C::Mdfe}},
        {K::Cancelar,
         "LOJA DE ROUPA",
         true,
         {C::ItensCompl, C::Itens, C::Colunas, C::Odonto, C::Removidos, C::Parcelas, C::Pagar, C::Devolucao,
          C::Transporte, C::Mdfe, C::PgtoNfe}},
        {K::Cancelar,
         "LAVANDERIA",
         false,
         {C::ItensCompl, C::Itens, C::Colunas, C::Odonto, C::Parcelas, C::Pagar, C::Devolucao, C::Transporte, C::Mdfe,
          C::Pecas}},
        // The search gives the removed lines up whatever the business, and keeps the fiscal rows.
        {K::Pesquisar,
         "COMÉRCIO",
         true,
         {C::ItensCompl, C::Itens, C::Odonto, C::Colunas, C::Removidos, C::Parcelas, C::Pagar}},
        {K::Pesquisar,
         "LAVANDERIA",
         false,
         {C::ItensCompl, C::Itens, C::Odonto, C::Colunas, C::Removidos, C::Parcelas, C::Pagar, C::Pecas}},
        // The merge keeps the lines' complements, the columns and the payment forms.
        {K::Unificar,
         "COMÉRCIO",
         true,
         {C::Odonto, C::Itens, C::Parcelas, C::Pagar, C::Devolucao, C::Transporte, C::Mdfe}},
        {K::Unificar,
         "LOJA DE ROUPA",
         false,
         {C::Odonto, C::Itens, C::Removidos, C::Parcelas, C::Pagar, C::Devolucao, C::Transporte, C::Mdfe}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(int(c.comando)).arg(c.ramo).arg(c.aba).toStdString());
        EXPECT_EQ(Doc::Descartes(c.comando, c.ramo, c.aba), c.caches);
    }

    // Only the caches named lose their changes.
    Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, QTDE) VALUES (1, 1, 1)");
    Exec("INSERT INTO CAD_COLUNAS (NOTA_FISCAL, COLUNAS_CODIGO, COLUNAS_PESO) VALUES (1, 1, 1)");
    auto itens = Cache("VENDAITEM", "NOTA_FISCAL;COD_VENDAITEM");
    auto colunas = Cache("CAD_COLUNAS", "NOTA_FISCAL;COLUNAS_CODIGO");
    for (const auto& [t, column] : {std::pair{itens.get(), "QTDE"}, std::pair{colunas.get(), "COLUNAS_PESO"}}) {
        t->Edit();
        t->FieldByName(column)->SetAsFloat(2);
        t->Post();
    }
    // The others closed: nothing of theirs to give up.
    std::vector<std::unique_ptr<TQuery>> closed;
    Doc::TCaches caches{};
    for (TDataSet*& cache : caches) cache = closed.emplace_back(std::make_unique<TQuery>(&db())).get();
    caches[size_t(C::Itens)] = itens.get();
    caches[size_t(C::Colunas)] = colunas.get();
    Doc::Descarta(caches, K::Unificar, "COMÉRCIO", false);
    EXPECT_FALSE(itens->UpdatesPending());
    EXPECT_EQ(itens->FieldByName("QTDE")->AsFloat(), 1);
    EXPECT_TRUE(colunas->UpdatesPending());
}

// The instalments as the screen shows them: neither the partly received nor the hidden ones.
const char* const kParcelasFilter = "(STATUS IS NULL OR STATUS<>'PARCIAL' or STATUS='') and (STATUS<>'OCULTA')";

TEST_F(SaleCommandRows, TheSaleNumberOnTheMoneyRowsAndAnOpenFormHidingThem)
{
    Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, NR_ORCAMENTO, BO_ORCAMENTO) VALUES (1, 77, 9, 'S')");
    const auto money = [&] {
        Exec("DELETE FROM RECEBER");
        Exec("DELETE FROM PARCELAS_PAGAR");
        for (const auto& [key, status, value] :
             {std::tuple{1, QVariant(), 0.0}, std::tuple{2, QVariant(""), 0.0}, std::tuple{3, QVariant("PARCIAL"), 0.0},
              std::tuple{4, QVariant("OCULTA"), 25.0}})
            Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, PARCELA, STATUS, VL_PARCELA, VL_RECEBER) "
                 "VALUES (?, 1, ?, ?, ?, 40)",
                 {key, key, status, value});
        for (int key : {1, 2})
            Exec("INSERT INTO PARCELAS_PAGAR (CD_CONTASPAGAR, NOTA_FISCAL, NR_PARCELA, STATUS, DT_VENCIMENTO) "
                 "VALUES (?, 1, ?, 'PARCIAL', ?)",
                 {key, key, QDateTime(QDate(2026, 1, key), QTime(0, 0))});
    };
    const QStringList receivables{"PARCELA", "STATUS", "NF", "VL_PARCELA"};
    const QStringList payables{"NR_PARCELA", "STATUS", "NF"};

    // Turned into an open form: every shown instalment is hidden, though each one hidden leaves
    // the filter; the payables all; then the numbers.
    money();
    auto parcelas = Cache("RECEBER", "NOTA_FISCAL;REC_CODIGO", kParcelasFilter);
    auto pagar = Cache("PARCELAS_PAGAR", "NOTA_FISCAL;DT_VENCIMENTO");
    auto header = Cache("VENDA", "NOTA_FISCAL");
    header->Edit();
    SaleDocumentHeader::TOpening a;
    a.HidesRows = a.HidesReceivables = true;
    a.Columns.UsuarioEncerrou = std::optional<int>();
    a.Numbers.NrOrcamento = 12;
    a.Numbers.Nf = std::optional<int>();
    Doc::AplicaAbertura(*header, parcelas.get(), pagar.get(), a);
    EXPECT_EQ(Rows(*parcelas, receivables),
              (QStringList{"1 | OCULTA |  | 0", "2 | OCULTA |  | 0", "3 | PARCIAL |  | 0", "4 | OCULTA |  | 25"}));
    EXPECT_EQ(Rows(*pagar, payables), (QStringList{"1 | OCULTA | ", "2 | OCULTA | "}));
    EXPECT_EQ(header->FieldByName("NR_ORCAMENTO")->AsInteger(), 12);
    EXPECT_TRUE(header->FieldByName("NF")->IsNull());
    // A rental keeps its instalments.
    money();
    parcelas = Cache("RECEBER", "NOTA_FISCAL;REC_CODIGO", kParcelasFilter);
    pagar = Cache("PARCELAS_PAGAR", "NOTA_FISCAL;DT_VENCIMENTO");
    a.HidesReceivables = false;
    Doc::AplicaAbertura(*header, parcelas.get(), pagar.get(), a);
    EXPECT_FALSE(parcelas->UpdatesPending());
    EXPECT_EQ(Rows(*pagar, payables), (QStringList{"1 | OCULTA | ", "2 | OCULTA | "}));
    header->Cancel();

    // A sale written: a new document loses its quote number, the number goes on the header and on
    // every row but a partly received instalment, their status cleared.
    money();
    parcelas = Cache("RECEBER", "NOTA_FISCAL;REC_CODIGO");
    pagar = Cache("PARCELAS_PAGAR", "NOTA_FISCAL;DT_VENCIMENTO");
    header->Append();
    header->FieldByName("NR_ORCAMENTO")->SetAsInteger(9);
    Doc::AplicaSequencia(*header, parcelas.get(), pagar.get(), 78);
    EXPECT_TRUE(header->FieldByName("NR_ORCAMENTO")->IsNull());
    EXPECT_EQ(header->FieldByName("NF")->AsInteger(), 78);
    EXPECT_EQ(Rows(*parcelas, receivables),
              (QStringList{"1 |  | 78 | 0", "2 |  | 78 | 0", "3 | PARCIAL |  | 0", "4 |  | 78 | 25"}));
    EXPECT_EQ(Rows(*pagar, payables), (QStringList{"1 |  | 78", "2 |  | 78"}));
    header->Cancel();
    // An edited one keeps its quote number; no number proposed leaves the header's.
    header->Edit();
    Doc::AplicaSequencia(*header, parcelas.get(), pagar.get(), QVariant());
    EXPECT_EQ(header->FieldByName("NR_ORCAMENTO")->AsInteger(), 9);
    EXPECT_EQ(header->FieldByName("NF")->AsInteger(), 77);

    // A sale closed: the hidden instalments come back into view with its number, and one of no
    // value takes its amount to receive.
    money();
    parcelas = Cache("RECEBER", "NOTA_FISCAL;REC_CODIGO", kParcelasFilter);
    Doc::CarimbaFechamento(*header, parcelas.get());
    EXPECT_EQ(Rows(*parcelas, receivables),
              (QStringList{"1 |  | 77 | 40", "2 |  | 77 | 40", "3 | PARCIAL |  | 0", "4 |  | 77 | 25"}));
    EXPECT_EQ(parcelas->RecordCount(), 3);
}

// The number proposed while a sale is edited reaches the header and its instalments, and the
// proposal kept by the screen follows; a typed number left as it was changes nothing.
TEST_F(SaleCommandRows, TheProposedSaleNumberReachesTheHeaderAndItsInstalments)
{
    Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, BO_ORCAMENTO, ENTRADA_SAIDA) VALUES (1, NULL, 'N', 'SAÍDA')");
    Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, BO_ORCAMENTO, ENTRADA_SAIDA) VALUES (2, 300, 'N', 'SAÍDA')");
    Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, PARCELA, VL_PARCELA) VALUES (1, 1, 1, 40)");
    Exec("ALTER SEQUENCE GEN_NF_ID RESTART WITH 60");
    auto parcelas = Cache("RECEBER", "NOTA_FISCAL;REC_CODIGO");
    auto pagar = Cache("PARCELAS_PAGAR", "NOTA_FISCAL;DT_VENCIMENTO");
    auto header = Cache("VENDA", "NOTA_FISCAL", "NOTA_FISCAL = 1");
    header->Edit();
    QString proximo;
    Doc::Sequencia(db(), *header, parcelas.get(), pagar.get(), nullptr, false, QString(), proximo);
    EXPECT_EQ(header->FieldByName("NF")->AsInteger(), 61);
    EXPECT_EQ(Rows(*parcelas, {"PARCELA", "NF"}), QStringList{"1 | 61"});
    EXPECT_EQ(proximo, "301");

    header->FieldByName("NF")->SetAsInteger(5);
    Doc::Sequencia(db(), *header, parcelas.get(), pagar.get(), nullptr, true, "301", proximo);
    EXPECT_EQ(header->FieldByName("NF")->AsInteger(), 5);
    EXPECT_EQ(Rows(*parcelas, {"PARCELA", "NF"}), QStringList{"1 | 61"});
    EXPECT_EQ(proximo, "301");
    header->Cancel();

    // A closed header takes none.
    header->Close();
    proximo.clear();
    Doc::Sequencia(db(), *header, parcelas.get(), pagar.get(), nullptr, false, QString(), proximo);
    EXPECT_TRUE(proximo.isEmpty());
    EXPECT_EQ(Rows(*parcelas, {"PARCELA", "NF"}), QStringList{"1 | 61"});
}

// The check-in that handed a stay over learns the stored document's key; none handed, it learns
// nothing.
TEST_F(SaleCommandRows, TheCheckInLearnsWhichStayWasStored)
{
    TQuery header(&db());
    header.SQL.SetText("SELECT 42 AS NOTA_FISCAL FROM RDB$DATABASE");
    header.Open();
    SalesScreens::TCheckinStay& stay = SalesScreens::CheckinStay();
    const SalesScreens::TCheckinStay before = stay;
    stay = {};
    Doc::EstadiaGravada(header);
    EXPECT_EQ(stay.Stored, 0);
    stay.Active = true;
    Doc::EstadiaGravada(header);
    EXPECT_EQ(stay.Stored, 42);
    stay = before;
}

// A sale's number is taken meanwhile when it is the highest outside the company's blocked range.
TEST_F(SaleCommandRows, ASaleNumberTakenOutsideTheCompanysBlockedRange)
{
    Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, BO_ORCAMENTO, ENTRADA_SAIDA) VALUES (1, 10, 'N', 'SAÍDA')");
    Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, BO_ORCAMENTO, ENTRADA_SAIDA) VALUES (2, 500, 'N', 'SAÍDA')");
    TQuery header(&db()), empresa(&db());
    header.SQL.SetText("SELECT 10 AS NF FROM RDB$DATABASE");
    empresa.SQL.SetText("SELECT '400' AS EMPRESA_BLOQNF1, '600' AS EMPRESA_BLOQNF2 FROM RDB$DATABASE");
    for (TQuery* q : {&header, &empresa}) q->Open();
    EXPECT_FALSE(CadVendaColeta::NumeroTomado(db(), header, true, nullptr));
    EXPECT_TRUE(CadVendaColeta::NumeroTomado(db(), header, true, &empresa));
}

// The switch between sale and open form starts from the header and the company at this moment; a
// proposed quote number is drawn from the database when asked, not before.
TEST_F(SaleCommandRows, TheOpenFormSwitchStartsFromTheHeaderNow)
{
    Exec("INSERT INTO VENDA (NOTA_FISCAL, NR_ORCAMENTO, ENTRADA_SAIDA) VALUES (1, 41, 'SAÍDA')");
    auto header = Cache("VENDA", "NOTA_FISCAL");
    TQuery empresa(&db());
    empresa.SQL.SetText("SELECT 'HOTEL' AS EMPRESA_RAMOATIVIDADE FROM RDB$DATABASE");
    empresa.Open();
    const QDateTime before = QDateTime::currentDateTime();
    const CadVendaDatasRules::TDocumento d = Doc::Datas(db(), *header, &empresa, nullptr);
    EXPECT_GE(d.Now, before);
    EXPECT_LE(d.Now, QDateTime::currentDateTime());
    EXPECT_EQ(d.Business, "HOTEL");
    EXPECT_TRUE(d.QuoteStored);
    ASSERT_TRUE(d.NextQuote);
    Exec("INSERT INTO VENDA (NOTA_FISCAL, NR_ORCAMENTO, ENTRADA_SAIDA) VALUES (2, 57, 'SAÍDA')");
    EXPECT_EQ(d.NextQuote(), 58);
}

// A stored sale's alteration starts from the received mark of the instalment shown, none without
// instalments, with its lines standing on the last.
TEST_F(SaleCommandRows, AStoredSalesAlterationStartsFromTheInstalmentShown)
{
    for (int code : {1, 2, 3})
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, QTDE) VALUES (1, ?, 1)", {code});
    auto itens = Cache("VENDAITEM", "NOTA_FISCAL;COD_VENDAITEM");
    auto parcelas = Cache("RECEBER", "NOTA_FISCAL;REC_CODIGO");
    EXPECT_EQ(Doc::BaseDaAlteracao(parcelas.get(), itens.get()), "");
    EXPECT_EQ(itens->FieldByName("COD_VENDAITEM")->AsInteger(), 3);
    Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, PARCELA, VL_PARCELA, BO_RECEBIDA) VALUES (1, 1, 1, 40, 'S')");
    Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, PARCELA, VL_PARCELA, BO_RECEBIDA) VALUES (2, 1, 2, 40, 'N')");
    parcelas->Close();
    parcelas->Open();
    itens->First();
    EXPECT_EQ(Doc::BaseDaAlteracao(parcelas.get(), itens.get()), "S");
    EXPECT_EQ(itens->FieldByName("COD_VENDAITEM")->AsInteger(), 3);
    parcelas->Next();
    itens->Close();
    EXPECT_EQ(Doc::BaseDaAlteracao(parcelas.get(), itens.get()), "N");
}

// An altered sale whose total moved leaves its old cash rows pending and takes the new total as
// its base; they are deleted only when the sale has some, and pending rows stay pending.
TEST_F(SaleCommandRows, AnAlteredSalesOldCashRowsGoWhenItsTotalMoved)
{
    Exec("INSERT INTO VENDA (NOTA_FISCAL, TOTAL_LIQUIDO, VL_DEVOLVIDO) VALUES (1, 120, 0)");
    Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, PARCELA, VL_PARCELA) VALUES (1, 1, 1, 120)");
    auto parcelas = Cache("RECEBER", "NOTA_FISCAL;REC_CODIGO");
    auto itens = Cache("VENDAITEM", "NOTA_FISCAL;COD_VENDAITEM");
    auto header = Cache("VENDA", "NOTA_FISCAL");
    const struct {
        const char* name;
        double base;
        bool pendentesAntes, caixa;
        bool apaga, pendentes;
    } cases[] = {
        {"the total kept", 120, false, true, false, false},
        {"the total moved, no cash rows", 100, false, false, false, true},
        {"the total moved, with cash rows", 100, false, true, true, true},
        {"already pending", 120, true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM CAIXA");
        if (c.caixa) Exec("INSERT INTO CAIXA (COD_CAIXA, NOTA_FISCAL) VALUES (1, 1)");
        rtl::Currency base(c.base);
        bool pendentes = c.pendentesAntes;
        EXPECT_EQ(Doc::BaixasDaAlteracao(db(), parcelas.get(), itens.get(), *header, QString(), base, pendentes),
                  c.apaga);
        EXPECT_EQ(pendentes, c.pendentes);
        EXPECT_EQ(base, rtl::Currency(c.pendentes && !c.pendentesAntes ? 120 : c.base));
    }
}

TEST_F(SaleCommandRows, TheLinesCommissionsAreWrittenWithoutTheLinesChecks)
{
    Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, PC_PRODUTO, PC_SERVICO) VALUES (3, 'ANA', 5, 10)");
    const struct {
        const char* kind;
        double sold;
    } lines[] = {{"PRODUTO", 200}, {"SERVIÇO", 50}, {"TAXA", 80}};
    int code = 0;
    for (const auto& l : lines)
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, QTDE, TIPOVENDAITEM, VL_VENDIDO, PC_COMISSAO, "
             "COMISSAO, COD_FUNCIONARIO) VALUES (1, ?, 1, ?, ?, 1, 2, 9)",
             {++code, l.kind, l.sold});
    SaleDocument::TLinesDraft draft; // outlives the lines that tell it their changes
    auto itens = Cache("VENDAITEM", "NOTA_FISCAL;COD_VENDAITEM");
    int checks = 0;
    itens->BeforePost = [&](TDataSet*) { ++checks; };
    const QStringList columns{"COD_VENDAITEM", "COD_FUNCIONARIO", "PC_COMISSAO", "COMISSAO"};

    // A change that fails gives the lines' checks back all the same.
    EXPECT_THROW(LinhasAltera(*itens, nullptr, {{1, {{"SEM_TAL_COLUNA", 1}}}}, true), std::exception);
    itens->Cancel();
    ASSERT_TRUE(itens->BeforePost);
    itens->Edit();
    itens->Post();
    EXPECT_EQ(checks, 1);

    // The employee's percentage of each kind; a kind that earns none keeps its commission. The
    // lines' checks left out; the document's draft holds each change over the line as read.
    CadVendaColeta::SegueLinhas(*itens, draft);
    Doc::ComissaoDasLinhas(db(), *itens, &draft, 3);
    EXPECT_EQ(Rows(*itens, columns), (QStringList{"1 | 3 | 5 | 10", "2 | 3 | 10 | 5", "3 | 3 | 1 | 2"}));
    EXPECT_EQ(DraftShown(draft),
              (QStringList{"1: COD_FUNCIONARIO=3 COMISSAO=10 PC_COMISSAO=5",
                           "2: COD_FUNCIONARIO=3 COMISSAO=5 PC_COMISSAO=10", "3: COD_FUNCIONARIO=3"}));
    // No employee: the lines lose theirs.
    Doc::ComissaoDasLinhas(db(), *itens, &draft, QVariant());
    EXPECT_EQ(Rows(*itens, columns), (QStringList{"1 |  |  | ", "2 |  |  | ", "3 |  |  | "}));
    EXPECT_EQ(DraftShown(draft), (QStringList{"1: COD_FUNCIONARIO=null COMISSAO=null PC_COMISSAO=null",
                                              "2: COD_FUNCIONARIO=null COMISSAO=null PC_COMISSAO=null",
                                              "3: COD_FUNCIONARIO=null COMISSAO=null PC_COMISSAO=null"}));
    EXPECT_EQ(checks, 1);

    // The header's employee, each line written with the screen busy, the screen free afterwards.
    TQuery header(&db());
    header.SQL.SetText("SELECT 3 AS COD_FUNCIONARIO FROM RDB$DATABASE");
    header.Open();
    bool busy = false;
    QList<bool> busyOnPost;
    itens->AfterPost = [&](TDataSet*) { busyOnPost << busy; };
    Doc::ComissaoDasLinhas(db(), *itens, nullptr, header, busy);
    EXPECT_EQ(Rows(*itens, columns), (QStringList{"1 | 3 | 5 | 10", "2 | 3 | 10 | 5", "3 | 3 |  | "}));
    EXPECT_EQ(busyOnPost, QList<bool>(3, true));
    EXPECT_FALSE(busy);
}

// Each pass's changes as values, from the last line up: the employee's commissions, a rental's
// substitution, and "Altera Quantidade".
TEST_F(SaleCommandRows, TheLinesChangesOfEachPassAsValues)
{
    const QVariantMap percents{{"PC_PRODUTO", 5.0}, {"PC_SERVICO", 10.0}};
    const std::vector<Doc::TLinhaComissao> lines{
        {1, "PRODUTO", rtl::Currency(200)}, {2, "SERVIÇO", rtl::Currency(50)}, {3, "TAXA", rtl::Currency(80)}};
    const std::vector<Doc::TLinhaVendida> sold{{1, 100}, {2, 33.33}};
    SaleLines::TQuantityChanged q;
    q.Qtde = 4;
    q.VlBruto = rtl::Currency(40);
    q.VlVendido = rtl::Currency(39.5);
    q.PcComissao = 10;
    q.Comissao = rtl::Currency(3.95);
    SaleLines::TQuantityChanged boxes = q;
    boxes.QtdeBaixar = 48;
    const struct {
        const char* name;
        std::vector<TLinhaAlterada> changes;
        QStringList expected;
    } cases[] = {
        {"the employee's percentage of each kind; a kind that earns none keeps its commission",
         Doc::Comissoes(lines, 3, percents),
         {"3: COD_FUNCIONARIO=3", "2: COD_FUNCIONARIO=3 PC_COMISSAO=10 COMISSAO=5",
          "1: COD_FUNCIONARIO=3 PC_COMISSAO=5 COMISSAO=10"}},
        {"no employee: every line loses its three",
         Doc::Comissoes(lines, QVariant(), percents),
         {"3: COD_FUNCIONARIO=null PC_COMISSAO=null COMISSAO=null",
          "2: COD_FUNCIONARIO=null PC_COMISSAO=null COMISSAO=null",
          "1: COD_FUNCIONARIO=null PC_COMISSAO=null COMISSAO=null"}},
        {"an employee without percentages",
         Doc::Comissoes({lines[0]}, 4, {}),
         {"1: COD_FUNCIONARIO=4 PC_COMISSAO=0 COMISSAO=0"}},
        {"no lines", Doc::Comissoes({}, 3, percents), {}},
        {"a rental's quote",
         Doc::SubstituicoesLocacao(sold, true),
         {"2: CST=201 BC_ICMS_ST=33.33 VL_ICMS_SUBST=3.38", "1: CST=201 BC_ICMS_ST=100 VL_ICMS_SUBST=10.15"}},
        {"a rental's sale",
         Doc::SubstituicoesLocacao(sold, false),
         {"2: BC_ICMS_ST=0 VL_ICMS_SUBST=0 CST=102", "1: BC_ICMS_ST=0 VL_ICMS_SUBST=0 CST=102"}},
        {"a quantity",
         {Doc::QuantidadeAlterada(7, q)},
         {"7: QTDE=4 VL_BRUTO=40 VL_VENDIDO=39.5 PC_COMISSAO=10 COMISSAO=3.95"}},
        {"a quantity of boxes",
         {Doc::QuantidadeAlterada(7, boxes)},
         {"7: QTDE=4 QTDE_BAIXAR=48 VL_BRUTO=40 VL_VENDIDO=39.5 PC_COMISSAO=10 COMISSAO=3.95"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Shown(c.changes), c.expected);
    }
}

TEST_F(SaleCommandRows, TheQuoteSwitch)
{
    Exec("INSERT INTO VENDA (NOTA_FISCAL, ENTRADA_SAIDA) VALUES (1, ?)", {CadVendaRules::Valor::Saida});
    Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, QTDE, VL_VENDIDO) VALUES (1, 1, 1, 100)");
    const QDateTime now(QDate(2026, 3, 4), QTime(10, 30));
    const struct {
        const char* name;
        bool inserting;
        const char* orcamento;
        bool rental;
        bool dated;    // DT_VENDA takes the moment
        QString campo; // the number edit's column, for a new document
        QString cst;   // of the line
    } cases[] = {
        {"a sale edited", false, "N", false, true, "", ""},
        {"a quote edited", false, "S", false, false, "", ""},
        {"a new sale", true, "N", false, true, "NF", ""},
        {"a new quote", true, "S", false, false, "NR_ORCAMENTO", ""},
        {"a rental's quote in stay mode", false, "S", true, false, "", "201"},
        {"a rental's sale in stay mode", false, "N", true, true, "", "102"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto header = Cache("VENDA", "NOTA_FISCAL");
        auto itens = Cache("VENDAITEM", "NOTA_FISCAL;COD_VENDAITEM");
        if (c.inserting) header->Append();
        else header->Edit();
        header->FieldByName("BO_ORCAMENTO")->SetAsString(c.orcamento);
        const auto number = Doc::TrocaOrcamento(*header, itens.get(), nullptr, c.rental, 0, now);
        EXPECT_EQ(std::abs(header->FieldByName("DT_VENDA")->AsDateTime() - rtl::QDateTimeToDateTime(now)) < 1e-6,
                  c.dated);
        EXPECT_EQ(number ? number->Campo : QString(), c.campo);
        EXPECT_EQ(itens->FieldByName("CST")->AsString(), c.cst);
    }
}

TEST_F(SaleCommandRows, TheConsumerOfANewDocument)
{
    Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (1, 'OUTRO', 'ATIVO')");
    Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (5, 'CONSUMIDOR', 'ATIVO')");
    auto header = Cache("VENDA", "NOTA_FISCAL");
    TQuery lista(&db());
    lista.SQL.SetText("SELECT * FROM CLIENTES ORDER BY COD_CLIENTE");
    lista.Open();
    int scrolls = 0;
    lista.AfterScroll = [&](TDataSet*) { ++scrolls; };
    header->Append();
    EXPECT_EQ(Doc::Consumidor(db(), *header, lista, 5), "CONSUMIDOR");
    EXPECT_EQ(header->FieldByName("COD_CLIENTE")->AsInteger(), 5);
    EXPECT_EQ(lista.FieldByName("COD_CLIENTE")->AsInteger(), 5);
    EXPECT_EQ(lista.RecordCount(), 1);
    EXPECT_EQ(scrolls, 0);
    // The list's own reaction is back afterwards.
    lista.First();
    EXPECT_EQ(scrolls, 1);
    // Taken with the screen busy, the customer's change sees the screen busy; it is free again after.
    bool busy = false;
    bool busyOnChange = false;
    header->FieldByName("COD_CLIENTE")->OnChange = [&](TField*) { busyOnChange = busy; };
    EXPECT_EQ(Doc::Consumidor(db(), *header, lista, 1, busy), "OUTRO");
    EXPECT_TRUE(busyOnChange);
    EXPECT_FALSE(busy);
}

// A new document that could not start: its failure in the error file, the header's insert given up.
TEST_F(SaleCommandRows, ANewDocumentThatCouldNotStartIsWrittenDownAndGivenUp)
{
    auto header = Cache("VENDA", "NOTA_FISCAL");
    header->Append();
    Doc::NovoFalhou(*header, "gerador indisponível");
    EXPECT_EQ(header->State(), dsBrowse);
    EXPECT_TRUE(header->IsEmpty());
    const QString written = ErrorFilesWritten();
    EXPECT_TRUE(written.contains("NOVA VENDA - GERADOR INDISPONÍVEL")) << written.toStdString();
}

TEST_F(SaleCommandRows, TheHeaderGivenUpAndReadAgain)
{
    Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, BO_ORCAMENTO, TOTAL_LIQUIDO) VALUES (1, 12, 'N', 10)");
    // A header a failed save left in the cache loses its change and its cache.
    auto header = Cache("VENDA", "NOTA_FISCAL");
    header->Edit();
    header->FieldByName("TOTAL_LIQUIDO")->SetAsFloat(99);
    header->Post();
    header->Edit();
    CadVendaColeta::DescartaCabecalho(*header);
    EXPECT_EQ(header->State(), dsBrowse);
    EXPECT_FALSE(header->CachedUpdates());
    EXPECT_EQ(header->FieldByName("TOTAL_LIQUIDO")->AsFloat(), 10);

    // Before an exclusion: the document as another station left it, or the text that it is gone.
    TTable shown(&db());
    shown.TableName = "VENDA";
    shown.IndexFieldNames = "NOTA_FISCAL";
    shown.Open();
    Exec("UPDATE VENDA SET BO_ORCAMENTO = 'S'");
    const Doc::TRelido again = Doc::ReleParaExcluir(shown, nullptr);
    ASSERT_TRUE(again.Tipo);
    EXPECT_EQ(again.Tipo->BoOrcamento, "S");
    EXPECT_EQ(again.Numero, 12);
    Exec("DELETE FROM VENDA");
    const Doc::TRelido gone = Doc::ReleParaExcluir(shown, nullptr);
    EXPECT_FALSE(gone.Tipo);
    EXPECT_EQ(gone.Sumiu, "Orçamento nº 0012 excluído por outro usuário!");
}

// An exclusion runs with the screen busy and excluding; once committed, the header is read again
// still excluding, the screen no longer busy. A refused one reads nothing again and says why.
TEST_F(SaleCommandRows, AnExclusionReadsTheHeaderAgainOnlyOnceCommitted)
{
    Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, ENTRADA_SAIDA, TOTAL_LIQUIDO) VALUES (1, 5, 'SAÍDA', 20)");
    auto header = Cache("VENDA", "NOTA_FISCAL");
    bool ocupado = false, excluindo = false;
    QList<std::pair<bool, bool>> reads;
    header->AfterRefresh = [&](TDataSet*) { reads.append({ocupado, excluindo}); };
    const CadVendaExclusaoRules::TExcluding by{1, 1, QString(), "5"};
    Exec("CREATE EXCEPTION E_TESTE 'exclusao recusada'");
    Exec("CREATE TRIGGER VENDA_TESTE FOR VENDA BEFORE UPDATE AS BEGIN EXCEPTION E_TESTE; END");
    EXPECT_TRUE(Doc::Exclui(db(), *header, nullptr, by, ocupado, excluindo).contains("exclusao recusada"));
    EXPECT_TRUE(reads.isEmpty());
    EXPECT_FALSE(ocupado || excluindo);
    Exec("DROP TRIGGER VENDA_TESTE");
    EXPECT_EQ(Doc::Exclui(db(), *header, nullptr, by, ocupado, excluindo), "");
    EXPECT_EQ(reads, (QList<std::pair<bool, bool>>{{false, true}}));
    EXPECT_FALSE(ocupado || excluindo);
    EXPECT_EQ(header->FieldByName("EXCLUIDO")->AsString(), "S");
}

TEST_F(SaleCommandRows, AFailedCopyWritesNothingAndSaysWhy)
{
    // A document removed meanwhile: nothing is written and the text says why.
    TQuery gone(&db());
    gone.SQL.SetText("SELECT 404 AS NOTA_FISCAL, CAST(NULL AS INTEGER) AS COD_CLIENTE FROM RDB$DATABASE");
    gone.Open();
    const Doc::TCopia none = Doc::Duplica(db(), gone, nullptr, false, 50);
    EXPECT_FALSE(none.NotaFiscal);
    EXPECT_TRUE(none.Falha.startsWith("Não foi possível duplicar o documento; nada foi gravado.\r"));
    EXPECT_TRUE(none.Falha.contains("404"));
    EXPECT_TRUE(Doc::Duplica(db(), gone, nullptr, true, 50).Falha.startsWith("Não foi possível devolver a nota"));
    EXPECT_EQ(db().QueryValue("SELECT COUNT(*) FROM VENDA").toInt(), 0);

    Exec("INSERT INTO VENDA (NOTA_FISCAL, BO_ORCAMENTO) VALUES (700, 'N')");
    auto shown = Cache("VENDA", "NOTA_FISCAL");
    const Doc::TCopia copy = Doc::Duplica(db(), *shown, nullptr, false, 50);
    ASSERT_TRUE(copy.NotaFiscal) << copy.Falha.toStdString();
    EXPECT_TRUE(copy.Falha.isEmpty());
    EXPECT_EQ(db().QueryValue("SELECT COUNT(*) FROM VENDA WHERE NOTA_FISCAL = ?", {*copy.NotaFiscal}).toInt(), 1);
}

TEST_F(SaleCommandRows, ASaveTryKeepsEveryChangeUntilItIsStored)
{
    Exec("INSERT INTO VENDA (NOTA_FISCAL, TOTAL_LIQUIDO) VALUES (1, 10)");
    Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, QTDE) VALUES (1, 1, 1)");
    auto header = std::make_unique<TTable>(&db());
    header->TableName = "VENDA";
    header->IndexFieldNames = "NOTA_FISCAL";
    header->Open();
    TDataSource source(header.get());
    auto itens = Cache("VENDAITEM", "NOTA_FISCAL;COD_VENDAITEM");
    itens->SetMasterSource(&source);
    itens->MasterFields = "NOTA_FISCAL";
    // A header bound to no document: the try posts it into its cache.
    QString typed;
    bool busy = false;
    int posts = 0;
    header->AfterPost = [&](TDataSet*) { ++posts; };
    header->Edit();
    header->FieldByName("TOTAL_LIQUIDO")->SetAsFloat(20);
    {
        // While it lasts the lines follow no master and the header posts into its cache only.
        Doc::TTentativa tentativa(*header, {itens.get()});
        EXPECT_EQ(itens->MasterSource(), nullptr);
        tentativa.EntregaCabecalho(typed, {}, busy);
        EXPECT_EQ(posts, 0);
        EXPECT_TRUE(header->UpdatesPending());
        EXPECT_EQ(db().QueryValue("SELECT TOTAL_LIQUIDO FROM VENDA").toDouble(), 10);
        // A failure: back in edit with the change, the lines following the header again.
        SaleDocumentSave::TResult failed;
        failed.Failure = std::make_exception_ptr(std::runtime_error("sem conexão"));
        const QStringList messages = tentativa.Falhou(failed);
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_TRUE(messages.join("\n").contains("sem conexão"));
        EXPECT_EQ(header->State(), dsEdit);
        EXPECT_EQ(header->FieldByName("TOTAL_LIQUIDO")->AsFloat(), 20);
        EXPECT_EQ(itens->MasterSource(), &source);
        EXPECT_TRUE(header->CachedUpdates());
    }
    // A try that ends without its commit keeps the header in its cache, to be saved again.
    EXPECT_TRUE(header->CachedUpdates());
    {
        Doc::TTentativa tentativa(*header, {itens.get()});
        tentativa.EntregaCabecalho(typed, {}, busy);
        Exec("UPDATE VENDA SET TOTAL_LIQUIDO = 20"); // what the save stores
        tentativa.Gravou({}, {}, {{"TOTAL_LIQUIDO", 20.0}}, false, {});
        EXPECT_EQ(itens->MasterSource(), nullptr);
    }
    // Stored after a failed try: the header writes its own posts again (it stayed in its cache,
    // and a later post of its own, as the stay summary's, was never written), the lines follow it.
    EXPECT_FALSE(header->CachedUpdates());
    EXPECT_FALSE(header->UpdatesPending());
    EXPECT_EQ(itens->MasterSource(), &source);
    header->Edit();
    header->FieldByName("TOTAL_LIQUIDO")->SetAsFloat(30);
    header->Post();
    EXPECT_EQ(db().QueryValue("SELECT TOTAL_LIQUIDO FROM VENDA").toDouble(), 30);

    // The post of a try marks the number typed, for the header's before-post to draw none; the
    // mark goes back as it was when the post fails, when the try fails, once it is over, and when
    // the try ends otherwise (a save that threw).
    enum class Fim { PostRecusado, Falhou, Religou, Saiu };
    QString digitado;
    QStringList seen;
    bool refuse = false;
    header->BeforePost = [&](TDataSet*) {
        seen << digitado;
        if (refuse) throw std::runtime_error("recusado");
    };
    for (const Fim fim : {Fim::PostRecusado, Fim::Falhou, Fim::Religou, Fim::Saiu}) {
        SCOPED_TRACE(int(fim));
        seen.clear();
        refuse = fim == Fim::PostRecusado;
        {
            Doc::TTentativa tentativa(*header, {itens.get()});
            header->Edit();
            if (refuse) {
                EXPECT_THROW(tentativa.EntregaCabecalho(digitado, {}, busy), std::runtime_error);
            } else {
                tentativa.EntregaCabecalho(digitado, {}, busy);
                EXPECT_EQ(digitado, "S");
            }
            if (fim == Fim::Falhou) {
                SaleDocumentSave::TResult failed;
                failed.Failure = std::make_exception_ptr(std::runtime_error("sem conexão"));
                tentativa.Falhou(failed);
            }
            if (fim == Fim::Religou) tentativa.Religa();
            EXPECT_EQ(digitado, fim == Fim::Saiu ? "S" : "");
        }
        EXPECT_EQ(seen, QStringList{"S"});
        EXPECT_EQ(digitado, "");
    }
    header->Cancel();
}

// A try hands the edit of a header bound to the document over with no post: an altered header's
// changes and a new header's row, with what the work before the save writes, reach the document's
// draft, and the header is left in browse showing them, with no cached change and nothing written.
// A header the document edits in browse (its row shown, its values in the draft) is left as it
// stands, the work's write added to the draft. A required column left empty refuses the header
// still in its edit, the mark back.
TEST_F(SaleCommandRows, ASaveTryHandsTheHeadersEditToTheDocumentWithNoPost)
{
    Exec("INSERT INTO VENDA (NOTA_FISCAL, TOTAL_LIQUIDO) VALUES (1, 10)");
    auto header = std::make_unique<TTable>(&db());
    header->TableName = "VENDA";
    header->IndexFieldNames = "NOTA_FISCAL";
    header->Open();
    TDataSource source(header.get());
    CadVendaColeta::TRascunhos drafts;
    CadVendaColeta::SegueDocumento(*header, {}, drafts);
    const CadVendaCabecalhoEscrita::TDocumentoDoCabecalho bound(*header, drafts.Cabecalho, source);
    int posts = 0;
    header->BeforePost = [&](TDataSet*) { ++posts; };
    header->AfterPost = [&](TDataSet*) { ++posts; };
    const auto value = [](const QList<QPair<QString, QVariant>>& columns, const char* name) {
        for (const auto& [column, v] : columns)
            if (column.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return v;
        return QVariant();
    };
    using TBegun = SaleDocument::THeaderDraft::TBegun;
    const struct {
        const char* name;
        bool novo, browse;
    } cases[] = {{"a stored header altered", false, false},
                 {"a new header", true, false},
                 {"a stored header the document edits in browse", false, true},
                 {"a new header the document edits in browse", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.browse) {
            drafts.Cabecalho.Begin(c.novo ? TBegun::New : TBegun::Stored);
            if (c.novo) {
                header->AddShown({{"NOTA_FISCAL", 2}, {"TOTAL_LIQUIDO", 20}});
                drafts.Cabecalho.Add({{"NOTA_FISCAL", 2}, {"TOTAL_LIQUIDO", 20}});
            } else {
                CadVendaCabecalhoEscrita::Grava(*header, TCampos{{"TOTAL_LIQUIDO", 20}});
            }
        } else if (c.novo) {
            header->Append();
            header->FieldByName("NOTA_FISCAL")->SetAsInteger(2);
            header->FieldByName("TOTAL_LIQUIDO")->SetAsFloat(20);
        } else {
            header->Edit();
            header->FieldByName("TOTAL_LIQUIDO")->SetAsFloat(20);
        }
        QString digitado, seen;
        bool busy = false, busyInWork = true;
        {
            Doc::TTentativa tentativa(*header, {});
            tentativa.EntregaCabecalho(
                digitado,
                [&] {
                    seen = digitado;
                    busyInWork = busy;
                    CadVendaCabecalhoEscrita::Grava(*header, SaleDocumentHeader::Observation("PORTÃO"));
                },
                busy);
        }
        EXPECT_EQ(seen, "S");
        EXPECT_FALSE(busyInWork);
        EXPECT_FALSE(busy);
        EXPECT_EQ(digitado, "");
        EXPECT_EQ(posts, 0);
        EXPECT_EQ(header->State(), dsBrowse);
        EXPECT_FALSE(header->UpdatesPending());
        EXPECT_EQ(header->RecordCount(), c.novo ? 2 : 1);
        EXPECT_EQ(header->FieldByName("NOTA_FISCAL")->AsInteger(), c.novo ? 2 : 1);
        EXPECT_EQ(header->FieldByName("TOTAL_LIQUIDO")->AsFloat(), 20);
        EXPECT_EQ(header->FieldByName("OBSERVACAO")->AsString(), "PORTÃO");
        const std::optional<SaleDocument::THeaderDraft::TEdit> edit = drafts.Cabecalho.Edit();
        ASSERT_TRUE(edit);
        EXPECT_EQ(edit->New, c.novo);
        EXPECT_EQ(value(edit->Values, "TOTAL_LIQUIDO").toDouble(), 20);
        EXPECT_EQ(value(edit->Values, "OBSERVACAO").toString(), "PORTÃO");
        if (c.novo) EXPECT_EQ(value(edit->Values, "NOTA_FISCAL").toInt(), 2);
        else EXPECT_EQ(value(edit->Read, "TOTAL_LIQUIDO").toDouble(), 10);
        EXPECT_EQ(db().QueryValue("SELECT COUNT(*) FROM VENDA").toInt(), 1);
        EXPECT_EQ(db().QueryValue("SELECT TOTAL_LIQUIDO FROM VENDA").toDouble(), 10);
        header->CancelUpdates();
        CadVendaCabecalhoEscrita::Termina(*header);
        EXPECT_FALSE(drafts.Cabecalho.Pending());
        EXPECT_EQ(header->RecordCount(), 1);
        EXPECT_EQ(header->FieldByName("TOTAL_LIQUIDO")->AsFloat(), 10);
    }

    header->FieldByName("OBSERVACAO")->Required = true;
    header->Edit();
    header->FieldByName("TOTAL_LIQUIDO")->SetAsFloat(30);
    QString digitado;
    bool busy = false;
    {
        Doc::TTentativa tentativa(*header, {});
        EXPECT_THROW(tentativa.EntregaCabecalho(digitado, {}, busy), EDatabaseError);
        EXPECT_EQ(digitado, "");
    }
    EXPECT_EQ(header->State(), dsEdit);
    EXPECT_EQ(header->FieldByName("TOTAL_LIQUIDO")->AsFloat(), 30);
    EXPECT_FALSE(drafts.Cabecalho.Pending());
    EXPECT_EQ(posts, 0);
    header->Cancel();
}

TEST_F(SaleCommandRows, TheScreensStateAndTheReceiptsBeforeAnAlteration)
{
    // The screens of other areas as the registry tells them, and the screen's own state.
    for (const bool there : {false, true}) {
        SCOPED_TRACE(there);
        QStringList asked;
        const CadVendaEstado::TTela t =
            Doc::Tela(nullptr, nullptr, {true, false, there, !there}, [&](const QString& c) {
                asked << c;
                return there && c == "TcadTrelicasF";
            });
        EXPECT_EQ(asked, (QStringList{"TcadConfereEntradaF", "TcadTrelicasF"}));
        EXPECT_FALSE(t.ConfereEntrada);
        EXPECT_EQ(t.Trelicas, there);
        EXPECT_TRUE(t.ModoCompra);
        EXPECT_FALSE(t.OcultaValores);
        EXPECT_EQ(t.FormLinha, there);
        EXPECT_EQ(t.Linhas, !there);
    }

    // A receipt paid up to tomorrow's date counts, that moment included; a later one does not.
    Exec("INSERT INTO VENDA (NOTA_FISCAL) VALUES (1)");
    auto header = Cache("VENDA", "NOTA_FISCAL");
    const QDate today(2026, 5, 6);
    EXPECT_FALSE(Doc::RecebidoAteAmanha(db(), *header, today));
    Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, STATUS) VALUES (1, 1, 'RECEBIDO')");
    for (const auto& [paid, counts] :
         {std::pair{QDateTime(today, QTime(23, 59)), true}, std::pair{QDateTime(today.addDays(1), QTime(0, 0)), true},
          std::pair{QDateTime(today.addDays(1), QTime(0, 1)), false},
          std::pair{QDateTime(today.addDays(-3), QTime(8, 0)), true}}) {
        SCOPED_TRACE(paid.toString().toStdString());
        Exec("UPDATE RECEBER SET DT_PGTO = ?", {paid});
        EXPECT_EQ(Doc::RecebidoAteAmanha(db(), *header, today), counts);
    }
}

TEST_F(SaleCommandRows, TheSaveChecksReadTheCustomerListAndTheMoneyRows)
{
    namespace S = CadVendaSalvar;
    TQuery header(&db()), lista(&db()), vazia(&db()), fechada(&db());
    header.SQL.SetText("SELECT 'SAÍDA' AS ENTRADA_SAIDA FROM RDB$DATABASE");
    lista.SQL.SetText("SELECT 5 AS COD_CLIENTE, 'S' AS CLI_CLI_SN FROM RDB$DATABASE");
    vazia.SQL.SetText("SELECT 5 AS COD_CLIENTE, 'S' AS CLI_CLI_SN FROM RDB$DATABASE WHERE 1 = 0");
    fechada.SQL.SetText(vazia.SQL.Text());
    for (TQuery* q : {&header, &lista, &vazia}) q->Open();
    const S::TEntrada full = S::TEntrada::FromRow(header, nullptr, &lista, &lista, &lista);
    EXPECT_TRUE(full.ListaCliente);
    EXPECT_EQ(full.ClienteMarcado, "S");
    EXPECT_TRUE(full.ParcelasAtivas);
    EXPECT_TRUE(full.Parcelas);
    EXPECT_TRUE(full.Pagar);
    // Empty rows are open but hold nothing; a closed list holds nothing either.
    const S::TEntrada empty = S::TEntrada::FromRow(header, nullptr, &vazia, &vazia, &fechada);
    EXPECT_FALSE(empty.ListaCliente);
    EXPECT_TRUE(empty.ClienteMarcado.isEmpty());
    EXPECT_TRUE(empty.ParcelasAtivas);
    EXPECT_FALSE(empty.Parcelas);
    EXPECT_FALSE(empty.Pagar);
    const S::TEntrada bare = S::TEntrada::FromRow(header);
    EXPECT_FALSE(bare.ListaCliente || bare.ParcelasAtivas || bare.Parcelas || bare.Pagar);
}

// What an acting step leaves for the save's answers: the list's customer to be flagged, the
// header's customer credited with the step's amount; any other step leaves the answers alone.
TEST_F(SaleCommandRows, TheAnswersASaveStepLeaves)
{
    namespace S = CadVendaSalvar;
    TQuery header(&db()), lista(&db());
    header.SQL.SetText("SELECT 3 AS COD_CLIENTE FROM RDB$DATABASE");
    lista.SQL.SetText("SELECT 5 AS COD_CLIENTE FROM RDB$DATABASE");
    for (TQuery* q : {&header, &lista}) q->Open();
    S::TDecisao d;
    d.Age = true;
    d.Credito = 12.5;
    const struct {
        S::TPasso passo;
        int marcado, cliente;
        double credito;
    } cases[] = {
        {S::TPasso::MarcaCliente, 5, -1, 0},
        {S::TPasso::Credito, -1, 3, 12.5},
        {S::TPasso::Cliente, -1, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.passo));
        SaleDocumentSave::TChecks checks;
        Doc::AnotaPasso(c.passo, d, header, lista, checks);
        EXPECT_EQ(checks.ClienteMarcado, c.marcado);
        EXPECT_EQ(checks.ClienteCredito, c.cliente);
        EXPECT_EQ(checks.Credito, c.credito);
        EXPECT_FALSE(checks.ApagarBaixas);
    }
}

} // namespace
