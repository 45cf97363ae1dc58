// The cheque record without a screen: the state families and the passed-on test, the checks of
// the registration per mode, the CPF/CNPJ check and the holder's fill, the save of a hand-typed
// cheque with its cash row (atomic, locked days, two stations), and the console's statement,
// totals, colours and menu over a fixture of cheques in every state.

#include "FinanceStation.h"
#include "finance/cash/ChequesRules.h"
#include "finance/cash/cadChequesRules.h"
#include "platform/data/DBTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using namespace ChequesRules;
using rtl::Currency;

// Fixed day and moment passed to the rules as arguments, so due dates and locked days give the
// same answer on any day.
const rtl::TDateTime kChqToday = rtl::EncodeDate(2026, 3, 10);
const rtl::TDateTime kChqNow = kChqToday + rtl::EncodeTime(15, 30, 0, 0);
// Customer code given to the rules as the consumer. A cheque handed to this code does not count as
// passed on by its recipient alone, unlike one handed to customer 5.
constexpr int kChqConsumidor = 900;

TEST(ChequesStates, FamiliesCaptionsAndPassedOn)
{
    EXPECT_EQ(StatusCaption(""), "EM ABERTO");
    EXPECT_EQ(StatusCaption("REPASSADO"), "REPASSADO");
    // Compares the flags stored in the state table with the family tests on the status text. A
    // state added to one and forgotten in the other fails here, with its status in the message.
    for (const TState& s : States()) {
        EXPECT_EQ(s.Compensado, IsCompensadoFamily(s.Status) || IsCustodiadoFamily(s.Status) ||
                                    s.Status == Status::RecebidoDinheiro || s.Status == Status::PagoDinheiro)
            << s.Status.toStdString();
        EXPECT_EQ(s.Voltou > 0, IsVoltouFamily(s.Status)) << s.Status.toStdString();
    }
    EXPECT_TRUE(IsCompensadoFamily("COMPENSADO S/ MOV."));
    // One letter short of the family's word: a status belongs to the family only if the word is
    // complete, while text after it, as in the line above, is accepted.
    EXPECT_FALSE(IsCompensadoFamily("COMPENSAD"));
    EXPECT_TRUE(IsVoltouFamily("VOLTOU 2(DUAS) VEZES"));

    EXPECT_TRUE(IsPassedOn("REPASSADO", kChqConsumidor, kChqConsumidor));
    EXPECT_TRUE(IsPassedOn("", 5, kChqConsumidor));
    EXPECT_FALSE(IsPassedOn("", kChqConsumidor, kChqConsumidor));
    EXPECT_FALSE(IsPassedOn("", 0, kChqConsumidor));
    // A deposited cheque without a recipient is not passed on by default; the last argument, true
    // in the next line, makes the deposit count too.
    EXPECT_FALSE(IsPassedOn("DEPOSITADO EM CONTA", std::nullopt, kChqConsumidor));
    EXPECT_TRUE(IsPassedOn("DEPOSITADO EM CONTA", std::nullopt, kChqConsumidor, true));
}

TEST(ChequesCpfCnpj, RefusalsAndMasks)
{
    // Refusal is empty where the number is accepted. For 529.982.247 the weights 10 to 2 give 295,
    // and 2950 mod 11 = 2; with that digit added, weights 11 to 2 give 347, and 3470 mod 11 = 5.
    // Hence 25 passes and 24 is refused.
    struct TCase {
        const char* Text;
        const char* Refusal;
    } cases[] = {
        {"529.982.247-25", ""},
        {"529.982.247-24", "C.P.F. Inválido!"},
        {"000.000.000-00", "C.P.F. Inválido!"},
        {"00.000.000/0000-00", "C.N.P.J. Inválido!"},
        {"11.222.333/0001-81", ""},
        {"11.222.333/0001-80", "C.N.P.J. Inválido!"},
    };
    for (const TCase& c : cases) EXPECT_EQ(CpfCnpjRefusal(c.Text), QString::fromUtf8(c.Refusal)) << c.Text;
    // The mask follows the count of digits: 11 fit a C.P.F., while 13, a C.N.P.J. still missing
    // its last digit, already get the longer mask. In the mask, the 0 keeps the punctuation out of
    // the stored text and the underscore marks the blanks.
    EXPECT_EQ(CpfCnpjMask("52998224725"), "999.999.999-99;0;_");
    EXPECT_EQ(CpfCnpjMask("1122233300018"), "99.999.999/9999-99;0;_");
    // The number is padded to two digits, so 7 is written as 07.
    EXPECT_EQ(CashDescription(7, "BRADESCO"), "CHEQ. TERCEIRO Nº07 DO BANCO BRADESCO");
}

// Holds one customer, two banks and one city, but no cheque, so each test knows exactly which
// cheques exist. The console fixture further down builds on it.
class Cheques : public ::testing::Test {
protected:
    void SetUp() override
    {
        st.Exec("INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (237, 'BRADESCO')");
        st.Exec("INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (1, 'BANCO DO BRASIL')");
        st.Exec("INSERT INTO ESTADOS (COD_ESTADO, UF) VALUES ('35', 'SP')");
        // City and state are separate rows; the customer's fill joins them into "SAO PAULO - SP",
        // the same text that Cheque types in.
        st.Exec("INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('3550308', '35', 'SAO PAULO')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CPF_CNPJ, COD_IBGE, COD_ESTADO) "
                "VALUES (5, 'MARIA SILVA', '529.982.247-25', '3550308', '35')");
    }
    // Builds a cheque in memory that a hand-typed save accepts when the value is above zero;
    // nothing is stored. It sets no company account and no issue date, and tests spoil one field
    // at a time.
    TCheque Cheque(int numero, Currency valor)
    {
        TCheque c;
        c.NrCheque = numero;
        c.CodBanco = 237;
        c.Valor = valor;
        c.Predatado = kChqToday;
        c.Cidade = "SAO PAULO - SP";
        c.Titular = "MARIA SILVA";
        c.CodCliente = 5;
        c.CodDepartamento = 1;
        return c;
    }
    // The table name is pasted into the statement, as a name cannot be a parameter; pass table
    // names only.
    int Count(const char* table) { return st.Value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }

    TFinanceStation st;
};

TEST_F(Cheques, ChecksOfEachModeInOrder)
{
    // The stored cheque that the repeats are measured against: number 7, bank 237, account 1.
    st.Exec("INSERT INTO CHEQUES (NR_SEQ, NR_CHEQUE, VL_CHEQUE, COD_CONTAS_EMPRESA, COD_BANCO, COD_DEPARTAMENTO) "
            "VALUES (1, 7, 50, 1, 237, 1)");
    // The variants share number 7 and differ in account or bank. Account 2 makes it a different
    // cheque for Vale, account 1 makes it a repeat, and the emptied fields test what each mode
    // requires.
    TCheque other = Cheque(7, Currency(10));
    other.CodContasEmpresa = 2;
    TCheque sameAccount = other;
    sameAccount.CodContasEmpresa = 1;
    TCheque noAccount = other;
    noAccount.CodContasEmpresa.reset();
    TCheque noBank = Cheque(7, Currency(10));
    noBank.CodBanco.reset();
    // Each case gives the refusal and the field that should get the focus. Order matters too: the
    // Vale case with value zero also lacks an account, yet the value must be reported first. An
    // issuer made of blanks counts as missing.
    struct TCase {
        TMode Mode;
        TCheque C;
        const char* Emitente;
        QString Refusal;
        TFocus Field;
    } cases[] = {
        {TMode::Receber, Cheque(1, Currency(0)), "", kValorZero, TFocus::Valor},
        {TMode::Manual, Cheque(1, Currency(0)), "MARIA", kValorZero, TFocus::Valor},
        {TMode::Vale, Cheque(1, Currency(0)), "", kValorZero, TFocus::Valor},
        {TMode::Receber, Cheque(1, Currency(10)), "", "", TFocus::Nenhum},
        {TMode::Vale, noAccount, "", kSemConta, TFocus::Conta},
        {TMode::Vale, sameAccount, "", kRepetido, TFocus::NrCheque},
        {TMode::Vale, other, "", "", TFocus::Nenhum},
        {TMode::Manual, Cheque(7, Currency(10)), "MARIA", "", TFocus::Nenhum}, // repeated on the same bank
        {TMode::Manual, noBank, "MARIA", kSemBanco, TFocus::Banco},
        {TMode::Manual, Cheque(7, Currency(10)), "  ", kSemCliente, TFocus::Emitente},
    };
    // The cases have no names, so the index is what identifies a failed one.
    int i = 0;
    for (const TCase& c : cases) {
        const TRefusal r = Check(st.Db(), c.Mode, c.C, c.Emitente);
        EXPECT_EQ(r.Text, c.Refusal) << "case " << i;
        EXPECT_EQ(r.Field, c.Field) << "case " << i;
        ++i;
    }
    // Editing the cheque that holds the number is not a repeat of itself.
    sameAccount.NrSeq = 1;
    EXPECT_TRUE(Check(st.Db(), TMode::Vale, sameAccount, "").Ok());
}

TEST_F(Cheques, CustomerFillsOnlyEmptyHolderAndCity)
{
    // Bare digits must find a customer whose number is stored with punctuation.
    THolderFill f = FillFromCustomer(st.Db(), "52998224725", "", "");
    EXPECT_TRUE(f.Found);
    EXPECT_EQ(f.Titular, "MARIA SILVA");
    EXPECT_EQ(f.Cidade, "SAO PAULO - SP");
    // The typed holder wins over the customer's name, while the city, still empty, is filled. The
    // two fields are decided separately.
    f = FillFromCustomer(st.Db(), "529.982.247-25", "JOAO", "");
    EXPECT_EQ(f.Titular, "JOAO");
    EXPECT_EQ(f.Cidade, "SAO PAULO - SP");
    // A number that passes the check but belongs to no customer: nothing is found and nothing is
    // filled in.
    f = FillFromCustomer(st.Db(), "11222333000181", "", "");
    EXPECT_FALSE(f.Found);
    EXPECT_EQ(f.Titular, "");
    EXPECT_EQ(f.Cidade, "");
}

TEST_F(Cheques, ManualSaveWritesTheCashRowDatedNowWithoutAnIssueDate)
{
    // In order: the moment of the save, the user, the register and whether to write the cash row.
    // The 7 and the 3 come back below as USUARIO_CODIGO and ECF_CODIGO.
    TManualContext ctx{kChqNow, 7, 3, true};
    // The cheque carries no issue date, so the cash row can only take its date from the context.
    const TManualResult r = SaveManual(st.Db(), Cheque(7, Currency(123.45)), "MARIA SILVA", ctx);
    ASSERT_TRUE(r.Refusal.Ok()) << r.Refusal.Text.toStdString();
    ASSERT_GT(r.NrSeq, 0);
    ASSERT_GT(r.CodCaixa, 0);
    TQuery q(&st.Db());
    q.SQL.Add("SELECT DT_CAIXA, DESCRICAO, CREDITO, DEBITO, FORMAPGTO, COD_SETOR, USUARIO_CODIGO, ECF_CODIGO, "
              "NR_SEQ_CHEQUE FROM CAIXA");
    q.Open();
    // The row has the full moment, 15:30 included, and not the bare day of the cheque's predated
    // field. The comparison allows for the rounding of a timestamp turned into a floating-point
    // day.
    EXPECT_DOUBLE_EQ(q.FieldByName("DT_CAIXA")->AsDateTime(), kChqNow);
    EXPECT_EQ(q.FieldByName("DESCRICAO")->AsString(), "CHEQ. TERCEIRO Nº07 DO BANCO BRADESCO");
    EXPECT_EQ(q.FieldByName("CREDITO")->AsFloat(), 123.45);
    EXPECT_EQ(q.FieldByName("DEBITO")->AsFloat(), 0.0);
    EXPECT_EQ(q.FieldByName("FORMAPGTO")->AsString(), "CHEQUE");
    EXPECT_EQ(q.FieldByName("COD_SETOR")->AsInteger(), -3);
    EXPECT_EQ(q.FieldByName("USUARIO_CODIGO")->AsInteger(), 7);
    EXPECT_EQ(q.FieldByName("ECF_CODIGO")->AsInteger(), 3);
    // Ties the cash row to its cheque by the key that the save returned.
    EXPECT_EQ(q.FieldByName("NR_SEQ_CHEQUE")->AsInteger(), r.NrSeq);
    // The four starting marks read together: not the company's own, not cleared, not change,
    // returned zero times.
    EXPECT_EQ(st.Value("SELECT SN_EMPRESA || SN_COMPENSADO || CHEQUE_TROCO || VOLTOU FROM CHEQUES").toString(), "NNN0");

    // Box unticked: the cheque only; issue date kept.
    ctx.LancarCaixa = false;
    TCheque dated = Cheque(8, Currency(10));
    dated.Emissao = kChqToday - 2;
    const TManualResult second = SaveManual(st.Db(), dated, "MARIA SILVA", ctx);
    ASSERT_TRUE(second.Refusal.Ok());
    // Zero stands for no cash row written; the cheque's key is still returned.
    EXPECT_EQ(second.CodCaixa, 0);
    EXPECT_NE(second.NrSeq, r.NrSeq);
    EXPECT_EQ(Count("CHEQUES"), 2);
    // Still the row of the first save, so the second one added a cheque and nothing to the cash.
    EXPECT_EQ(Count("CAIXA"), 1);
}

TEST_F(Cheques, ManualSaveIsAllOrNothing)
{
    // No register is given here, and the cash row is asked for, so every save below would have to
    // write both tables.
    const TManualContext ctx{kChqNow, 7, std::nullopt, true};
    // A refusal writes nothing.
    EXPECT_EQ(SaveManual(st.Db(), Cheque(7, Currency(0)), "MARIA", ctx).Refusal.Text, kValorZero);
    TCheque noCity = Cheque(7, Currency(5));
    // A single blank, which must be treated as an empty city.
    noCity.Cidade = " ";
    EXPECT_EQ(SaveManual(st.Db(), noCity, "MARIA", ctx).Refusal.Text, "O campo 'CIDADE' deve ter um valor");
    // A locked day refuses the cheque with its cash row.
    st.Exec("UPDATE OR INSERT INTO CONFIGURACOES (COD_CONFIGURACAO, DT_BLOQUEIO) VALUES (1, '2026-03-10') "
            "MATCHING (COD_CONFIGURACAO)");
    // The locked day is included: the lock runs to 10/03/2026 and the save happens on that same
    // day at 15:30.
    EXPECT_EQ(SaveManual(st.Db(), Cheque(7, Currency(5)), "MARIA", ctx).Refusal.Text,
              "Impossível salvar. Bloqueado caixa até dia 10/03/2026!");
    // Lifted so that the next save passes the checks and reaches the database; otherwise the lock
    // would refuse it first.
    st.Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = NULL");
    // A fault at the cash row leaves no cheque either.
    st.Db().ExecDirect("CREATE EXCEPTION E_FALHA_CHEQUE 'falha forçada'");
    // Raises an error only for cash rows that name a cheque, which makes the save fail between its
    // two writes.
    st.Db().ExecDirect("CREATE TRIGGER T_FALHA_CHEQUE FOR CAIXA BEFORE INSERT AS BEGIN "
                       "IF (NEW.NR_SEQ_CHEQUE IS NOT NULL) THEN EXCEPTION E_FALHA_CHEQUE; END");
    // Broken rules come back as a refusal in the result, but a database fault comes out as an
    // exception, so callers have to handle both.
    EXPECT_ANY_THROW(SaveManual(st.Db(), Cheque(7, Currency(5)), "MARIA", ctx));
    // Counted once at the end, this also covers the refusals above: none of them may have left a
    // cheque.
    EXPECT_EQ(Count("CHEQUES"), 0);
    EXPECT_EQ(Count("CAIXA"), 0);
}

TEST_F(Cheques, TwoStationsGetDifferentKeys)
{
    // A second connection with the same parameters acts as the other station; one connection could
    // not hold both transactions independently.
    TDatabase other;
    other.Params = st.Db().Params;
    other.Open();
    // Both transactions are open before either key is taken and neither has committed. A key
    // worked out from the rows each one can see would come out the same twice.
    st.Db().StartTransaction();
    other.StartTransaction();
    const int a = NextNrSeq(st.Db());
    const int b = NextNrSeq(other);
    EXPECT_NE(a, b);
    // Each key is used on the connection that drew it, so the two inserts overlap as they would
    // between stations.
    for (auto [db, key] : {std::pair<TDatabase*, int>{&st.Db(), a}, {&other, b}})
        db->ExecSQL("INSERT INTO CHEQUES (NR_SEQ, NR_CHEQUE, VL_CHEQUE, COD_DEPARTAMENTO) VALUES (?, 1, 10, 1)", {key});
    // Both commits must succeed; with equal keys one station would lose its cheque.
    st.Db().Commit();
    other.Commit();
    EXPECT_EQ(Count("CHEQUES"), 2);
}

// ---- The console ---------------------------------------------------------------------------

class ChequesConsole : public Cheques {
protected:
    void SetUp() override
    {
        // Must come first: the rows below refer to bank 237 and customer 5, which the base
        // creates.
        Cheques::SetUp();
        // One row per state that the console tells apart, with dates relative to kChqToday. The
        // QVariant fields stay NULL when left empty, which is how most cheques have no recipient,
        // mark or receipt.
        struct TRowFixture {
            int Nr;
            const char* Empresa;
            const char* Status;
            const char* Compensado;
            int Voltou;
            QVariant Repassado, Marcacao, Recto;
            double Valor, Juros, Comissao1, Comissao2;
            rtl::TDateTime Predatado;
        } rows[] = {
            {101, "S", "", "N", 0, {}, {}, {}, 100, 0, 0, 0, kChqToday + 20},                    // own in hand
            {102, "N", "", "N", 0, {}, {}, {}, 200, 0, 0, 0, kChqToday - 9},                     // received, due
            {103, "N", "REPASSADO", "N", 0, 5, {}, {}, 300, 12.34, 0, 0, kChqToday + 20},        // passed on
            {104, "S", "REPASSADO", "N", 0, kChqConsumidor, {}, {}, 40, 0, 0, 0, kChqToday + 5}, // consumer change
            {105, "N", "COMPENSADO BANCO", "S", 0, {}, {}, {}, 500, 0, 0, 0, kChqToday - 1},     // cleared
            {106, "N", "VOLTOU 2(DUAS) VEZES", "N", 2, {}, {}, {}, 60, 0, 0, 0, kChqToday + 3},
            {107, "N", "", "N", 0, {}, 2, {}, 70.05, 0, 1.10, 0.25, kChqToday + 4}, // marked
            {108, "S", "PAGO EM DINHEIRO", "S", 0, {}, {}, {}, 80, 0, 0, 0, kChqToday + 6},
            {109, "N", "", "N", 0, {}, {}, 55, 90, 0, 0, 0, kChqToday + 7}, // of receipt 55
        };
        // The number serves as the key too, so the expected sets can be read straight from the
        // table above. A status left blank is stored as NULL, and every cheque is of bank 237,
        // customer 5 and issued 30 days earlier.
        for (const TRowFixture& r : rows)
            st.Exec("INSERT INTO CHEQUES (NR_SEQ, NR_CHEQUE, COD_BANCO, SN_EMPRESA, STATUS, SN_COMPENSADO, VOLTOU, "
                    "COD_CLIENTE, COD_CLIENTE_REPASSADO, CHEQUE_MARCACAO, RECTO_CODIGO, VL_CHEQUE, CHEQ_VL_JUROS, "
                    "VL_COMISSAO, VL_COMISSAO2, DT_PREDATADO, DT_EMISSAO, COD_DEPARTAMENTO) "
                    "VALUES (?, ?, 237, ?, ?, ?, ?, 5, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)",
                    {r.Nr, r.Nr, r.Empresa, *r.Status ? QVariant(r.Status) : QVariant(), r.Compensado, r.Voltou,
                     r.Repassado, r.Marcacao, r.Recto, r.Valor, r.Juros, r.Comissao1, r.Comissao2,
                     rtl::DateTimeToQDateTime(r.Predatado), rtl::DateTimeToQDateTime(kChqToday - 30)});
    }
    // Runs the console's statement as the screen would and returns the cheque numbers. The filters
    // are taken by reference because Build changes them: it clears the receipt filter once used.
    // The set drops the order, so these checks are about which cheques are listed only.
    std::set<int> Listed(cadChequesRules::TFilters& f)
    {
        const cadChequesRules::TStatement s = cadChequesRules::Build(f, kChqConsumidor, kChqToday);
        TQuery q(&st.Db());
        cadChequesRules::Prepare(q, s);
        q.Open();
        std::set<int> out;
        for (; !q.Eof(); q.Next()) out.insert(q.FieldByName("NR_CHEQUE")->AsInteger());
        return out;
    }
};

TEST_F(ChequesConsole, FilterCases)
{
    using cadChequesRules::TFilters;
    // Each case changes a few filters from their starting values, which leave out the passed-on
    // 103 and 104 and the cleared 105 and 108. Cheque 104, passed to the consumer, is a case of
    // its own: EM CAIXA lists it and REPASSADO does not, yet the start values hide it until the
    // Repassado box is ticked.
    struct TCase {
        const char* Name;
        std::function<void(TFilters&)> Set;
        std::set<int> Expected;
    } cases[] = {
        {"start values", [](TFilters&) {}, {101, 102, 106, 107, 109}},
        {"no clearing box", [](TFilters& f) { f.Vencidos = f.Compensados = f.AVencer = f.ACompensar = false; }, {}},
        {"only due", [](TFilters& f) { f.AVencer = false; }, {102}},
        {"cheque number overrides boxes and period",
         [](TFilters& f) {
             // Cheque 105 is cleared and predated yesterday, far from the January 2020 period set
             // here, and is still found: a typed number puts the other limits aside.
             f.NrCheque = "105";
             f.Vencidos = f.AVencer = f.ACompensar = false;
             f.PredatadoDe = rtl::EncodeDate(2020, 1, 1);
             f.PredatadoAte = rtl::EncodeDate(2020, 1, 31);
         },
         {105}},
        {"predated period",
         [](TFilters& f) {
             // Today to today + 5 holds 106 at +3 and 107 at +4. Cheque 104 falls on the last day,
             // but as a passed-on cheque it is left out at the start values.
             f.PredatadoDe = kChqToday;
             f.PredatadoAte = kChqToday + 5;
         },
         {106, 107}},
        {"em caixa", [](TFilters& f) { f.Tipo = "EM CAIXA"; }, {101, 102, 104, 107, 109}},
        {"repassado", [](TFilters& f) { f.Tipo = "REPASSADO"; }, {103}},
        {"repassado box", [](TFilters& f) { f.Repassado = true; }, {101, 102, 103, 104, 106, 107, 109}},
        {"pago em dinheiro", [](TFilters& f) { f.Tipo = "PAGO EM DINHEIRO"; }, {108}},
        {"compensado", [](TFilters& f) { f.Tipo = "COMPENSADO/SACADO"; }, {105}},
        {"voltou", [](TFilters& f) { f.Tipo = "VOLTOU"; }, {106}},
        {"only own", [](TFilters& f) { f.Terceiros = false; }, {101}},
        {"only marked", [](TFilters& f) { f.SemMarcacao = false; }, {107}},
        {"mark 2 off", [](TFilters& f) { f.Marcacao[1] = false; }, {101, 102, 106, 109}},
        {"marks off without unmarked",
         [](TFilters& f) {
             // Marks are numbered from 1 and the array from 0, so index 1 is mark 2, the one on
             // cheque 107. With unmarked cheques off as well, nothing is left to list.
             f.SemMarcacao = false;
             f.Marcacao[1] = false;
         },
         {}},
        {"bank", [](TFilters& f) { f.Banco = "BANCO DO BRASIL"; }, {}},
        {"customer",
         [](TFilters& f) {
             f.Emitente = "MARIA SILVA";
             f.ChosenCustomerCode = 5;
             f.Repassado = true;
         },
         {101, 102, 103, 104, 106, 107, 109}},
    };
    for (const TCase& c : cases) {
        // New filters for every case, so that no setting carries over into the next.
        TFilters f;
        c.Set(f);
        EXPECT_EQ(Listed(f), c.Expected) << c.Name;
    }
}

TEST_F(ChequesConsole, EmCaixaAndRepassadoNeverShareACheque)
{
    // Gives 102 a recipient but no status, the state in which the two lists could most easily both
    // claim it.
    st.Exec("UPDATE CHEQUES SET STATUS = NULL, COD_CLIENTE_REPASSADO = 5 WHERE NR_CHEQUE = 102");
    cadChequesRules::TFilters caixa, repassado;
    caixa.Tipo = "EM CAIXA";
    repassado.Tipo = "REPASSADO";
    // The boxes are ticked on both sides, so that an overlap cannot be hidden by a box that
    // happens to be off.
    caixa.Repassado = repassado.Repassado = true;
    caixa.Compensados = repassado.Compensados = true;
    const std::set<int> a = Listed(caixa), b = Listed(repassado);
    std::vector<int> both;
    // The algorithm needs sorted input, which std::set provides.
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(both));
    EXPECT_TRUE(both.empty());
    // The recipient alone is enough to move 102 to the passed-on list; 104 stays out because its
    // recipient is the consumer.
    EXPECT_EQ(b, (std::set<int>{102, 103}));
}

TEST_F(ChequesConsole, ReceiptFilterActsOnceAndTheStatementStoresNoValues)
{
    cadChequesRules::TFilters f;
    f.ReceiptCodeFilter = 55;
    f.Vencidos = f.Compensados = f.AVencer = f.ACompensar = false; // ignored by the receipt filter
    f.ReceiptCodeFilter = 55;
    // Building the statement is what uses up the receipt filter: it is back at zero in the next
    // line, so the code must be set again before each further use.
    EXPECT_TRUE(cadChequesRules::Build(f, kChqConsumidor, kChqToday).Order.isEmpty()); // the database's order
    EXPECT_EQ(f.ReceiptCodeFilter, 0);
    f.ReceiptCodeFilter = 55;
    // Only cheque 109 belongs to receipt 55, and it is listed although every clearing box is off.
    EXPECT_EQ(Listed(f), (std::set<int>{109}));
    EXPECT_EQ(f.ReceiptCodeFilter, 0);
    // The boxes were switched off above and the receipt filter no longer overrides them, so
    // without this reset the list would be empty.
    cadChequesRules::ResetClearingBoxes(f);
    EXPECT_EQ(Listed(f), (std::set<int>{101, 102, 106, 107, 109}));

    // Typed values are kept apart from the statement's text, so neither the number nor the bank
    // name may appear in it, whatever characters they contain.
    f.NrCheque = "105'; DELETE FROM CHEQUES; --";
    f.Banco = "X' OR '1'='1";
    const cadChequesRules::TStatement s = cadChequesRules::Build(f, kChqConsumidor, kChqToday);
    EXPECT_FALSE(s.ListSql().contains("X'"));
    EXPECT_FALSE(s.ListSql().contains("105"));
    // A column name cannot travel as a parameter, so an unknown one is not copied into the
    // statement; the order falls back to the predated day.
    f.SortColumn = "1; DROP TABLE CHEQUES";
    EXPECT_TRUE(cadChequesRules::Build(f, kChqConsumidor, kChqToday).Order.contains("CH.DT_PREDATADO"));
}

TEST_F(ChequesConsole, TotalsMatchTheListedRowsToTheCent)
{
    cadChequesRules::TFilters f;
    // Adds 103 and 104 to the starting list, which gives seven cheques: 101, 102, 103, 104, 106,
    // 107 and 109.
    f.Repassado = true;
    const cadChequesRules::TStatement s = cadChequesRules::Build(f, kChqConsumidor, kChqToday);
    const cadChequesRules::TTotals t = cadChequesRules::Totals(st.Db(), s);
    EXPECT_EQ(t.Qtde, 7);
    // 790 in whole values plus the 70.05 of cheque 107 makes 860.05. Adding as Currency keeps the
    // cents exact, where a sum of doubles might not.
    EXPECT_EQ(t.Bruto, Currency(100 + 200 + 300 + 40 + 60 + 90) + Currency(70.05));
    EXPECT_EQ(t.Descontado, Currency(12.34));
    // Only cheque 103 has a discount, so the net is 860.05 - 12.34 = 847.71.
    EXPECT_EQ(t.Liquido, t.Bruto - Currency(12.34));
    // Both commission columns are added: 1.10 + 0.25, all from cheque 107.
    EXPECT_EQ(t.Comissao, Currency(1.35));
    EXPECT_EQ(cadChequesRules::QtdeText(t.Qtde), "07");

    // Start values again; VOLTOU then lists only cheque 106, whose discount is zero, so net and
    // gross agree.
    f = {};
    f.Tipo = "VOLTOU";
    const cadChequesRules::TTotals v =
        cadChequesRules::Totals(st.Db(), cadChequesRules::Build(f, kChqConsumidor, kChqToday));
    EXPECT_EQ(v.Liquido, v.Bruto); // no discount
}

TEST(ChequesConsoleRules, RowColours)
{
    using namespace cadChequesRules;
    const QList<QColor>& marks = DefaultMarkColors();
    TRow own;
    own.Empresa = true;
    // Predated tomorrow, so that the due colour plays no part and only the background of an own
    // cheque shows.
    own.Predatado = kChqToday + 1;
    EXPECT_EQ(RowColours(own, kChqConsumidor, kChqToday, marks).Background, kOwnBackground);
    EXPECT_FALSE(RowColours(own, kChqConsumidor, kChqToday, marks).Text);
    TRow due;
    // A cheque predated today already counts as due and gets red text.
    due.Predatado = kChqToday;
    EXPECT_EQ(RowColours(due, kChqConsumidor, kChqToday, marks).Text, QColor(Qt::red));
    EXPECT_EQ(RowColours(due, kChqConsumidor, kChqToday, marks).Background, QColor(Qt::white));
    // The same cheque, still due by date, loses the red once it is cleared: the cleared colour
    // comes before the due one.
    due.Compensado = true;
    EXPECT_EQ(RowColours(due, kChqConsumidor, kChqToday, marks).Text, kTextCleared);
    // Copied from the own cheque, to show that the passed-on background wins over the own one.
    TRow passed = own;
    passed.Status = "REPASSADO";
    EXPECT_EQ(RowColours(passed, kChqConsumidor, kChqToday, marks).Background, kPassedOnBackground);
    // A mark wins over both backgrounds. Mark 3 takes the third colour, index 2.
    passed.Marcacao = 3;
    EXPECT_EQ(RowColours(passed, kChqConsumidor, kChqToday, marks).Background, marks[2]);
    // A colour must survive being turned into its name and back, here with black as the fallback.
    EXPECT_EQ(ColorFromName(ColorName(marks[1]), Qt::black), marks[1]);
    EXPECT_EQ(ColorFromName("", Qt::black), QColor(Qt::black));
    // The period ends one day before the same day of the next month. From 31 January that day is
    // cut to 28 February, which gives the 27th; from 1 March it is 1 April, which gives 31 March.
    EXPECT_EQ(PeriodEnd(rtl::EncodeDate(2026, 1, 31)), rtl::EncodeDate(2026, 2, 27));
    EXPECT_EQ(PeriodEnd(rtl::EncodeDate(2026, 3, 1)), rtl::EncodeDate(2026, 3, 31));
}

TEST(ChequesConsoleRules, MenuOverStates)
{
    using namespace cadChequesRules;
    // Sets only what the status entries depend on; mark and recipient keep their defaults, so the
    // cases below are unmarked cheques.
    auto row = [](const char* status, bool compensado, int voltou, bool empresa = false) {
        TRow r;
        r.Status = status;
        r.Compensado = compensado;
        r.Voltou = voltou;
        r.Empresa = empresa;
        return r;
    };
    struct TCase {
        const char* Name;
        TRow Row;
        // The complete list of entries that must be enabled. Anything not named here has to be
        // off.
        std::vector<TEntry> On;
    } cases[] = {
        {"in hand",
         row("", false, 0),
         {eAlterar, eSacar, eCompensarSemMov, eVoltou1, eEmDinheiro, eDepositado, eRepassado, eMarcacao1, eMarcacao2,
          eMarcacao3, eExcluir}},
        {"returned twice",
         row("VOLTOU 2(DUAS) VEZES", false, 2),
         {eAlterar, eCompensarSemMov, eEmDinheiro, eDepositado, eRepassado, eRetornou, eMarcacao1, eMarcacao2,
          eMarcacao3, eExcluir}},
        {"own cleared",
         row("COMPENSADO BANCO", true, 0, true),
         {eRetornou, eMarcacao1, eMarcacao2, eMarcacao3, eExcluir}},
        {"deposited",
         row("DEPOSITADO EM CONTA", false, 0),
         {eAlterar, eSacar, eCompensarSemMov, eVoltou1, eEmDinheiro, eRetornou, eMarcacao1, eMarcacao2, eMarcacao3,
          eExcluir}},
        {"received in money",
         row("RECEBIDO EM DINHEIRO", true, 0),
         {eRetornou, eMarcacao1, eMarcacao2, eMarcacao3, eExcluir}},
    };
    for (const TCase& c : cases) {
        const TMenu m = Menu(c.Row, true, 3, kChqConsumidor);
        // Goes through every entry, so one wrongly enabled fails just like one wrongly disabled,
        // and the message gives the case and the entry's caption.
        for (int e = 0; e < eEntryCount; ++e)
            EXPECT_EQ(m.Enabled[e], std::find(c.On.begin(), c.On.end(), TEntry(e)) != c.On.end())
                << c.Name << ": " << EntryCaption(TEntry(e), c.Row.Empresa).toStdString();
    }
    // None of the cases above has a mark, and none lists eLimparMarcacao. This row has mark 1, and
    // the entry must be enabled.
    TRow marked = row("", false, 0);
    marked.Marcacao = 1;
    EXPECT_TRUE(Menu(marked, true, 1, kChqConsumidor).Enabled[eLimparMarcacao]);
    // With no current row there is nothing to act on, so every entry must be off, the marks and
    // the deletion included.
    const TMenu closed = Menu(std::nullopt, false, 0, kChqConsumidor);
    EXPECT_TRUE(std::none_of(std::begin(closed.Enabled), std::end(closed.Enabled), [](bool b) { return b; }));
    // The second argument says whether the cheque is the company's own, and the wording follows
    // it: an own cheque is paid in money, not received.
    EXPECT_EQ(EntryCaption(eRetornou, true), "Extorno de Compensação");
    EXPECT_EQ(EntryCaption(eEmDinheiro, true), "Pago em Dinheiro");
}

} // namespace
