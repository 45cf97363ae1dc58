// The grid's rules and the filter controls' small routines of the sales browser.
#include "BrowserFixture.h"
#include "consoles/browser/PesqVendaModo.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"

#include <QHash>

using namespace PesqVendaRules;
using Keys = std::set<QString>;

namespace {

using Row = QHash<QString, QVariant>;

// Wraps the row as the field reader the rules expect. A field the row leaves out reads as an
// invalid QVariant, so a case lists just the fields it is about.
TCorCelula Paint(const Row& row, TPintura p)
{
    return CorCelula([&](const QString& n) { return row.value(n); }, p);
}

// A fixed clock. Due times and rental ends below are offsets from it, so the expected colours
// don't depend on the day the tests run.
const QDateTime kNow(QDate(2026, 12, 10), QTime(10, 0));

// A rental cell with nothing special about it: a 30 minute warning span and BoRecebida "S", which
// calls for no image. Cases then change one setting at a time. The field name is read as Latin-1,
// so it must be plain ASCII, while the accented branch goes through fromUtf8.
TPintura Rental(const char* field, int minutes = 30)
{
    TPintura p;
    p.Modo = TModo::Locacao;
    p.Campo = QLatin1String(field);
    p.Agora = kNow;
    p.Minutos = minutes;
    p.BoRecebida = "S";
    p.Ramo = QString::fromUtf8("CAÇAMBAS");
    return p;
}

} // namespace

// Each case gives one row and one cell setting and expects background, font, strike-out and image
// number, where -1 means no image. Several rows meet more than one rule, so changing the order of
// the rules shows up here as a wrong colour.
TEST(GridColours, RulesRunInOrderAndLaterOnesWin)
{
    // An open delivery with a driver, container and size; DT_VENDA is the delivery time.
    const Row delivery{{"BO_ORCAMENTO", "S"},
                       {"NM_FUNCIONARIO", "JOÃO"},
                       {"PROD_APTO", 12},
                       {"PROD_TAMANHO", "5M"},
                       {"VENDAITEM_TIPO_RETIRADA", "ENT"},
                       {"NOTA_DT_ENTRADA", kNow.addDays(5)},
                       {"NOTA_FISCAL", "500"},
                       {"SERVICO", "LOCAÇÃO"}};
    // Copies the delivery and places DT_VENDA the given minutes after kNow; addSecs takes seconds,
    // hence the 60. due(20) falls at 10:20, inside the 30 minute span, and due(40) at 10:40,
    // outside it.
    auto due = [&](int minutes) {
        Row r = delivery;
        r["DT_VENDA"] = kNow.addSecs(minutes * 60);
        return r;
    };
    // NM_FUNCIONARIO is filled here, yet the colour expected is the one for a withdrawal without
    // driver: that field alone does not take a withdrawal out of this state.
    Row withdrawal{{"BO_ORCAMENTO", "S"},
                   {"VENDAITEM_TIPO_RETIRADA", "RET"},
                   {"NM_FUNCIONARIO", "JOÃO"},
                   {"NOTA_FISCAL", "501"},
                   {"PROD_APTO", 12}};
    // The same withdrawal once somebody has started it. The colours stay and only the strike-out
    // is added.
    Row started = withdrawal;
    started["USUARIO_COMECOU"] = "ANA";
    // The delivery ends five days after kNow; moving that date to one day before turns the whole
    // row red, here checked on the customer's cell.
    Row expired = delivery;
    expired["NOTA_DT_ENTRADA"] = kNow.addDays(-1);
    // The monthly mark is tested on the VENDAITEM_TIPO_RETIRADA cell, where it gives fuchsia in
    // place of the row's colour.
    Row monthly = delivery;
    monthly["MENSALISTA"] = "S";
    const Row returned{{"BO_ORCAMENTO", "N"}, {"STATUS", QString::fromUtf8("DEVOLUÇÃO")}};
    const Row excluded{{"BO_ORCAMENTO", "N"}, {"EXCLUIDO", "S"}};
    const Row sale{{"BO_ORCAMENTO", "N"}, {"STATUS_NOTA", "VENDA"}};
    const Row quote{{"BO_ORCAMENTO", "S"}, {"STATUS_NOTA", QString::fromUtf8("ORÇAMENTO")}, {"VENDA_EXTERNA", "S"}};

    // Modo is not set, so the generic cases rest on the default value of TPintura.
    TPintura generic;
    generic.Campo = "NOME_RAZAO";
    generic.Agora = kNow;
    // Shown with due(20) on INICIO, which is red when not selected. Black with white text proves
    // that the selection overrides the warning.
    TPintura selected = Rental("INICIO");
    selected.Selecionada = true;
    // An empty BoRecebida stands for a sale without receivables and "N" in the next setting for an
    // open one. Both must give image 3 and leave the row's colours alone.
    TPintura unpaid = Rental("VENDAITEM_TIPO_RETIRADA");
    unpaid.BoRecebida = "";
    TPintura open = Rental("VENDAITEM_TIPO_RETIRADA");
    open.BoRecebida = "N";
    // Used with the closed sale row, which has a colour of its own (64256). White shows that an
    // empty result ignores whatever the row reader returns.
    TPintura empty = generic;
    empty.Vazio = true;

    // The expected values are in the order background, font, struck out, image.
    struct Case {
        const char* name;
        Row row;
        TPintura paint;
        TCorCelula expected;
    } cases[] = {
        {"due in 20 of 30 minutes", due(20), Rental("INICIO"), {CorVermelho, CorBranco, false, -1}},
        {"due in 40 of 30 minutes", due(40), Rental("INICIO"), {CorLima, CorPreto, false, -1}},
        {"due in 20, another cell", due(20), Rental("NOME_RAZAO"), {CorLima, CorPreto, false, -1}},
        {"withdrawal without driver", withdrawal, Rental("NOME_RAZAO"), {16730698, CorBranco, false, -1}},
        {"withdrawal started", started, Rental("NOME_RAZAO"), {16730698, CorBranco, true, -1}},
        {"expired rental", expired, Rental("NOME_RAZAO"), {CorVermelho, CorBranco, false, -1}},
        {"monthly customer's kind", monthly, Rental("VENDAITEM_TIPO_RETIRADA"), {CorFucsia, CorPreto, false, -1}},
        {"open receivable: image 3", due(40), open, {CorLima, CorPreto, false, 3}},
        {"without receivables: image 3", due(40), unpaid, {CorLima, CorPreto, false, 3}},
        {"selected row", due(20), selected, {CorPreto, CorBranco, false, -1}},
        {"generic return", returned, generic, {4366591, CorPreto, false, -1}},
        {"generic excluded", excluded, generic, {CorVermelho, CorPreto, true, -1}},
        {"closed sale", sale, generic, {64256, CorPreto, false, -1}},
        {"external quote", quote, generic, {55769, CorPreto, false, -1}},
        {"empty result", sale, empty, {CorBranco, CorPreto, false, -1}},
    };
    for (const Case& c : cases) {
        // The four parts are compared one by one, so a failure tells which part is wrong as well
        // as which case.
        const TCorCelula got = Paint(c.row, c.paint);
        EXPECT_EQ(got.Fundo, c.expected.Fundo) << c.name;
        EXPECT_EQ(got.Fonte, c.expected.Fonte) << c.name;
        EXPECT_EQ(got.Riscado, c.expected.Riscado) << c.name;
        EXPECT_EQ(got.Imagem, c.expected.Imagem) << c.name;
    }
    // A rental without receivables, number or monthly plan paints white with red text.
    Row bare = due(40);
    // due(40) would be lime. The case "without receivables" above has the same empty BoRecebida
    // but keeps its NOTA_FISCAL and stays lime, so removing the number matters here.
    bare.remove("NOTA_FISCAL");
    TPintura none = Rental("NOME_RAZAO");
    none.BoRecebida = "";
    EXPECT_EQ(Paint(bare, none), (TCorCelula{CorBranco, CorVermelho, false, -1}));
}

// One paint's colours, read once a row, are the rules' colours cell by cell.
TEST(GridColours, APaintReadsEachRowOnceAndGivesTheRulesColours)
{
    // Five rows that differ in the fields they carry: a delivery due in 20 minutes, a started
    // withdrawal, an excluded sale, an issued one and a return without BO_ORCAMENTO. Missing
    // fields are part of the test, because the row read once must treat them as the direct rules
    // do.
    const Row rows[] = {
        {{"BO_ORCAMENTO", "S"},
         {"NM_FUNCIONARIO", "JOÃO"},
         {"PROD_APTO", 12},
         {"PROD_TAMANHO", "5M"},
         {"VENDAITEM_TIPO_RETIRADA", "ENT"},
         {"DT_VENDA", kNow.addSecs(20 * 60)},
         {"NOTA_DT_ENTRADA", kNow.addDays(5)},
         {"NOTA_FISCAL", "500"}},
        {{"BO_ORCAMENTO", "S"},
         {"VENDAITEM_TIPO_RETIRADA", "RET"},
         {"USUARIO_COMECOU", "ANA"},
         {"HORA_PASSOURETIRAR", kNow.addSecs(-3600)},
         {"VENDAITEM_AVISOURETIROU", "S"}},
        {{"BO_ORCAMENTO", "N"}, {"EXCLUIDO", "S"}, {"CELULAR_PREENCHIDO", "S"}, {"VENDA_APROVADO", "N"}},
        {{"BO_ORCAMENTO", "N"},
         {"STATUS_NOTA", "EMITIDA"},
         {"VENDAITEM_RETIROU1", "S"},
         {"MENSALISTA", "S"},
         {"SERVICO", "TAXA"}},
        {{"STATUS", QString::fromUtf8("DEVOLUÇÃO")}, {"FIM", QVariant()}, {"DT_VENDA", kNow.addDays(-1)}},
    };
    // Includes one name in both letter cases and an empty name. No colour is written down for
    // them; the cached answer just has to equal the direct one.
    const QString fields[] = {"NOME_RAZAO",
                              "nome_razao",
                              "INICIO",
                              "HORA_PASSOUENTREGAR",
                              "NOTA_DT_ENTRADA",
                              "HORA_PASSOURETIRAR",
                              "DT_VENDA",
                              "COMBINADA",
                              "VENDAITEM_TIPO_RETIRADA",
                              "SERVICO",
                              "VENDAITEM_DIASLOCACAO",
                              "TOTAL_LIQUIDO",
                              "OBSERVACAO",
                              ""};
    // Each mode gets its own TCoresGrade, so nothing kept for one mode's rows can answer for
    // another's.
    for (TModo modo : {TModo::Generico, TModo::Locacao, TModo::Hotel, TModo::Estacionamento}) {
        TPintura p;
        p.Modo = modo;
        p.Agora = kNow;
        p.Minutos = 30;
        p.AprovarAPrazo = true;
        p.Ramo = "LAVANDERIA";
        TCoresGrade cores;
        // Inicia comes before the first Cor and takes the settings shared by the whole paint. What
        // changes from cell to cell (row, field, selection) is passed to Cor.
        cores.Inicia(p);
        // Count how often the two callbacks run. Each mode paints 5 rows x 14 fields x 2 selection
        // states = 140 cells, but the row may be read only 5 times.
        int lidas = 0, recebidas = 0;
        for (int linha = 0; linha < int(std::size(rows)); ++linha) {
            // Even rows have no receivables and odd rows an open one, so a value wrongly kept from
            // the row before gives a different result.
            const QString recebida = linha % 2 ? "N" : "";
            for (const QString& campo : fields)
                for (bool selecionada : {false, true}) {
                    // The reference: the same settings with the cell's own values filled in, sent
                    // through the rules without any keeping of rows.
                    TPintura cell = p;
                    cell.Campo = campo;
                    cell.Selecionada = selecionada;
                    // Outside the rental mode the direct paint gets a null text, matching a grid
                    // that does not look the receivables up there.
                    cell.BoRecebida = modo == TModo::Locacao ? recebida : QString();
                    // Both reads are passed as callbacks so that Cor can skip them when the row is
                    // already known. In the application they would cost a pass over the fields and
                    // a lookup.
                    const TCorCelula got = cores.Cor(
                        linha, campo, selecionada,
                        [&] {
                            ++lidas;
                            return LinhaCor([&](const QString& n) { return rows[linha].value(n); });
                        },
                        [&] {
                            ++recebidas;
                            return recebida;
                        });
                    EXPECT_EQ(got, Paint(rows[linha], cell)) << int(modo) << " " << linha << " " << campo.toStdString();
                }
        }
        // The loop paints all cells of a row before going to the next one. Exactly one read a row
        // is what is promised in that order; returning to an earlier row is not tested.
        EXPECT_EQ(lidas, int(std::size(rows)));
        // The receivable is asked for once a row in the rental mode and not at all in the other
        // three.
        EXPECT_EQ(recebidas, modo == TModo::Locacao ? int(std::size(rows)) : 0);
    }
    // An empty result paints white, the selected cell too.
    TPintura vazio;
    vazio.Vazio = true;
    TCoresGrade cores;
    cores.Inicia(vazio);
    EXPECT_EQ(cores.Cor(0, "NOME_RAZAO", true, [] { return TLinhaCor(); }), TCorCelula());
}

// The result is a column's position in the select list, ready for an ORDER BY. Moving a column in
// the statement therefore means changing these numbers too. SERVICO is 12 in the generic mode and
// 13 in the rental one, so the position depends on the mode as well as on the field.
TEST(GridSort, TitleClickGivesThePositionOfTheStatement)
{
    struct Case {
        TModo mode;
        const char* field;
        const char* expected;
    } cases[] = {
        {TModo::Generico, "DT_VENDA", "8 DESC"},  {TModo::Generico, "NOME_RAZAO", "6"},
        {TModo::Generico, "SERVICO", "12"},       {TModo::Locacao, "SERVICO", "13"},
        {TModo::Generico, "TOTAL_LIQUIDO", "13"}, {TModo::Locacao, "VL_VENDIDO", "14"},
        {TModo::Generico, "STATUS", "1"},         {TModo::Generico, "NR_ORCAMENTO", "15"},
        {TModo::Generico, "DT_LCTO", "93"},       {TModo::Generico, "TIPO", "100"},
        {TModo::Generico, "PROD_TAMANHO", "49"},  {TModo::Generico, "NOTA_DTEXCLUSAO", "91"},
        {TModo::Generico, "CPF_CNPJ", "KEEP"},    {TModo::Generico, "vl_combinada", "KEEP"},
    };
    for (const Case& c : cases) {
        const QString expected =
            QLatin1String(c.expected) == QLatin1String("KEEP") ? QStringLiteral("KEEP") : c.expected;
        // The third argument is the order in use. A field without a position, such as CPF_CNPJ,
        // hands it back, so a click on that title leaves the sort as it was.
        EXPECT_EQ(OrdemDoCampo(c.mode, c.field, "KEEP"), expected) << c.field;
    }
}

// The set-up of the mode runs first and the user's saved row is laid over it; the other order
// would lose the saved titles and widths.
TEST(GridLayout, SavedRowReplacesTheSetUp)
{
    auto cols = ColunasProjeto();
    // An ASSERT, since the checks below index fixed positions and would read past the end of a
    // shorter list.
    ASSERT_EQ(cols.size(), 47u);
    ConfiguraColunas(cols, TModo::Generico, {});
    // Hidden by the set-up. The saved row shows this same column again further down, which proves
    // that its visibility wins.
    EXPECT_FALSE(cols[0].Visivel);
    EXPECT_EQ(cols[5].Titulo, QString::fromUtf8("Orçamento"));
    EXPECT_EQ(cols[17].Titulo, "Prev/Valid.");
    // The saved names count from 01 while the vector counts from 0: COLUNA01 is cols[0]. The third
    // column has a field the design doesn't know and a null visibility.
    const QHash<QString, QVariant> saved{
        {"COLUNA01_FIELD", "NOME_RAZAO"}, {"COLUNA01_TITULO", "Cliente"},
        {"COLUNA01_LARGURA", 200},        {"COLUNA01_VISIVEL", 1},
        {"COLUNA02_FIELD", "DT_VENDA"},   {"COLUNA02_TITULO", "Data"},
        {"COLUNA02_LARGURA", 90},         {"COLUNA02_VISIVEL", 0},
        {"COLUNA03_FIELD", "NAO_EXISTE"}, {"COLUNA03_TITULO", "X"},
        {"COLUNA03_LARGURA", 50},         {"COLUNA03_VISIVEL", QVariant(QMetaType(QMetaType::Int))}};
    // Columns from 04 on are absent and give an invalid QVariant, which must be told apart from a
    // saved value that is null.
    AplicaLayout(cols, [&](const QString& n) { return saved.contains(n) ? saved.value(n) : QVariant(); });
    EXPECT_EQ(cols[0].Campo, "NOME_RAZAO");
    EXPECT_EQ(cols[0].Titulo, "Cliente");
    EXPECT_EQ(cols[0].Largura, 200);
    EXPECT_TRUE(cols[0].Visivel);
    EXPECT_FALSE(cols[1].Visivel);
    // The unknown field name is taken over as saved; the layout does not check it against the
    // design.
    EXPECT_EQ(cols[2].Campo, "NAO_EXISTE");
    EXPECT_FALSE(cols[2].Visivel);   // a null visibility hides
    EXPECT_EQ(cols[4].Titulo, "NF"); // columns the row leaves out keep the set-up
}

// The set-up can run more than once on the same columns, for instance after a layout change, so
// moving the address columns must give the same result the second time.
TEST(GridLayout, RentalMovesItsAddressColumnsOnce)
{
    auto cols = ColunasProjeto();
    ConfiguraColunas(cols, TModo::Locacao, {});
    EXPECT_EQ(cols[12].Campo, "VENDAITEM_LOCALENTREGA");
    EXPECT_EQ(cols[12].Largura, 250);
    EXPECT_EQ(cols[13].Campo, "VENDAITEM_BAIRROENTREGA");
    EXPECT_EQ(cols[11].Titulo, "Fantasia/Apelido");
    // Set up again on the moved columns: the two are not moved a second time.
    ConfiguraColunas(cols, TModo::Locacao, {});
    EXPECT_EQ(cols[12].Campo, "VENDAITEM_LOCALENTREGA");
    EXPECT_EQ(cols[13].Campo, "VENDAITEM_BAIRROENTREGA");
    auto parking = ColunasProjeto();
    ConfiguraColunas(parking, TModo::Estacionamento, {});
    EXPECT_EQ(parking[6].Titulo, "Vaga");
    EXPECT_EQ(parking[10].Titulo, QString::fromUtf8("Veículo"));
    EXPECT_EQ(parking[19].Titulo, "Diaria/Mens.");
    // Columns 14 to 16 are the stay's or the entry's in both modes; 10 and 19 the parking's own.
    auto hotel = ColunasProjeto();
    ConfiguraColunas(hotel, TModo::Hotel, {});
    // Pointers, so the loop looks at the two lists themselves and does not copy them.
    for (const auto* mode : {&parking, &hotel}) {
        const auto& c = *mode;
        // Field and title are joined in one text, so a failure shows both and a right title over a
        // wrong field is caught.
        EXPECT_EQ(c[14].Campo + "|" + c[14].Titulo, "NOTA_DT_ENTRADA|Data Entrada");
        EXPECT_EQ(c[15].Campo + "|" + c[15].Titulo, QString::fromUtf8("DT_VENDA|Data Saída"));
        EXPECT_EQ(c[16].Campo + "|" + c[16].Titulo, "NOTA_FORMAPGTO|Forma Pgto");
        EXPECT_EQ(c[16].Largura, 86);
    }
    EXPECT_NE(hotel[10].Titulo, QString::fromUtf8("Veículo"));
    EXPECT_NE(hotel[19].Titulo, "Diaria/Mens.");
    TAmbienteGrade nfe;
    // With this set, the first column holds nf_emissor.
    nfe.SoNFe = true;
    auto generic = ColunasProjeto();
    ConfiguraColunas(generic, TModo::Generico, nfe);
    EXPECT_EQ(generic[0].Campo, "nf_emissor");
}

TEST(GridLayout, EachModeHasItsDisplayFormatsAndKeyTitles)
{
    // Searches the mode's list of field and format pairs. A field without an entry gives an empty
    // format, which is what the INICIO check in the generic mode expects.
    auto format = [](TModo modo, const char* campo) {
        for (const auto& [c, m] : FormatosCampos(modo))
            if (c == QLatin1String(campo)) return m;
        return QString();
    };
    // Money with two decimals in every mode ("Total" 41,70, not 41,7).
    for (TModo modo : {TModo::Generico, TModo::Locacao, TModo::Hotel, TModo::Estacionamento})
        EXPECT_EQ(rtl::FormatFloat(format(modo, "TOTAL_LIQUIDO"), 41.7), "41,70");
    // Five past six in the evening shows the 24 hour clock and the zero before the minutes.
    const QDateTime at(QDate(2026, 12, 10), QTime(18, 5));
    const struct {
        TModo modo;
        const char* campo;
        QString texto;
    } cases[] = {
        {TModo::Generico, "DT_VENDA", "10/12/26 18:05"},
        {TModo::Generico, "NOTA_DT_ENTRADA", "10/12/2026"},
        {TModo::Locacao, "DT_VENDA", "10/12/2026 18:05"},
        {TModo::Locacao, "INICIO", "10/12/2026 18:05"},
        {TModo::Locacao, "NOTA_DT_ENTRADA", "10/12/2026 18:05"},
        {TModo::Hotel, "NOTA_DT_ENTRADA", "10/12/26 18:05"},
        {TModo::Estacionamento, "NOTA_DT_ENTRADA", "10/12/26 18:05"},
        {TModo::Estacionamento, "DT_RESERVA", "10/12/26 18:05"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rtl::FormatDateTime(format(c.modo, c.campo), rtl::QDateTimeToDateTime(at)), c.texto) << c.campo;
    // A quantity of 3 is padded to "03" in the generic mode but has decimals, "3,00", in the
    // parking one. Unit and quote numbers are padded to three and four digits.
    EXPECT_EQ(rtl::FormatFloat(format(TModo::Generico, "QTDE"), 3), "03");
    EXPECT_EQ(rtl::FormatFloat(format(TModo::Estacionamento, "QTDE"), 3), "3,00");
    EXPECT_EQ(rtl::FormatFloat(format(TModo::Hotel, "PROD_APTO"), 7), "007");
    EXPECT_EQ(rtl::FormatFloat(format(TModo::Generico, "NR_ORCAMENTO"), 12), "0012");
    EXPECT_EQ(format(TModo::Generico, "INICIO"), "");

    // Key title colours: the design's number column, then the mode's key column.
    auto keys = [](TModo modo) {
        auto cols = ColunasProjeto();
        ConfiguraColunas(cols, modo, {});
        Keys out;
        for (const auto& c : cols)
            if (c.Cor == CorTituloChave) out.insert(c.Titulo);
            else EXPECT_EQ(c.Cor, CorTitulo) << c.Titulo.toStdString();
        return out;
    };
    // The design marks column 2 as a key, yet the generic mode ends with no key title at all: the
    // set-up must clear the design's colour and not just add its own.
    EXPECT_EQ(ColunasProjeto()[2].Cor, CorTituloChave);
    EXPECT_EQ(keys(TModo::Generico), Keys{});
    EXPECT_EQ(keys(TModo::Locacao), (Keys{"OS Ent.", "Fantasia/Apelido"}));
    EXPECT_EQ(keys(TModo::Hotel), (Keys{"Apto", "Orçamento"}));
    EXPECT_EQ(keys(TModo::Estacionamento), (Keys{"NF nº", "Data Saída"}));
}

// The length picks the mask: 11 digits give a CPF, 14 a CNPJ. The 12 digit text fits neither and
// comes out empty, as does an empty one.
TEST(GridTexts, CpfCnpjAndSums)
{
    EXPECT_EQ(TextoCpfCnpj("98765432100"), "987.654.321-00");
    EXPECT_EQ(TextoCpfCnpj("12345678000190"), "12.345.678/0001-90");
    EXPECT_EQ(TextoCpfCnpj("987654321001"), "");
    EXPECT_EQ(TextoCpfCnpj(""), "");
    const TSoma none = SomaGrade({});
    EXPECT_EQ(none.TextoTotal(), "0,00");
    EXPECT_EQ(none.TextoQtde(), "000");
    // The null adds nothing to the total but still counts as a row, hence "004". The values add up
    // to 1234.865 and the half cent goes up, giving 1.234,87.
    const TSoma some = SomaGrade({0.1, 0.2, QVariant(), 1234.565});
    EXPECT_EQ(some.TextoTotal(), "1.234,87");
    EXPECT_EQ(some.TextoQtde(), "004");
}

// An edit mask left blank, "  /  /  ", counts as empty and not as an invalid date. Invalid1 and
// Invalido2 tell which box is wrong, so 31/02 in the second box gives the latter. One day as both
// start and end is accepted, and the text has four digit years.
TEST(PeriodFilter, OkChecksBothDatesAndWritesThePeriod)
{
    using R = TPeriodoOk::TResultado;
    struct Case {
        const char* from;
        const char* to;
        R result;
        const char* text;
    } cases[] = {
        {"  /  /  ", "10/12/26", R::Vazio, ""},
        {"01/12/26", "", R::Vazio, ""},
        {"32/12/26", "10/12/26", R::Invalido1, ""},
        {"01/12/26", "31/02/26", R::Invalido2, ""},
        {"10/12/26", "01/12/26", R::Invertido, ""},
        {"01/12/26", "10/12/26", R::Ok, "01/12/2026 A 10/12/2026"},
        {"10/12/26", "10/12/26", R::Ok, "10/12/2026 A 10/12/2026"},
    };
    for (const Case& c : cases) {
        const TPeriodoOk r = PeriodoOk(c.from, c.to);
        EXPECT_EQ(r.Resultado, c.result) << c.from << " " << c.to;
        EXPECT_EQ(r.Texto, c.text) << c.from << " " << c.to;
    }
    // Month 0 means the whole year. The month's last day comes from the calendar: February of
    // 2028, a leap year, ends on the 29th.
    EXPECT_EQ(PeriodoMotoristas(0, 2026), std::make_pair(QString("01/01/26"), QString("31/12/26")));
    EXPECT_EQ(PeriodoMotoristas(2, 2028), std::make_pair(QString("01/02/28"), QString("29/02/28")));
}

// The months arrive newest first, and a year node is added when the year changes. The repeated
// 11/2026 gives one node. Pai is an index into Nos: 11/2026 at 3 points to "2026" at 1, and
// 03/2025 at 5 to "2025" at 4. Atual is 3 because today is in November 2026.
TEST(MonthTree, NodesByYearWithTodaysMonthRemembered)
{
    const TArvore a = NosArvore({{12, 2026}, {11, 2026}, {11, 2026}, {3, 2025}}, QDate(2026, 11, 5));
    QStringList texts;
    for (const auto& n : a.Nos) texts << n.Texto;
    EXPECT_EQ(texts, (QStringList{"TODOS", "2026", "12/2026", "11/2026", "2025", "03/2025"}));
    EXPECT_EQ(a.Nos[3].Pai, 1);
    EXPECT_EQ(a.Nos[5].Pai, 4);
    EXPECT_EQ(a.Atual, 3);
}

class GridData : public BrowserDataTest {};

// The only sale is of March 2025, so the row for December 2026 can come only from the statement
// itself. With the other direction the sale drops out and that one row remains.
TEST_F(GridData, MonthTreeStatementAddsTodaysMonthAndBindsTheDirection)
{
    Doc(100, "VENDA");
    Exec("UPDATE VENDA SET DT_VENDA = '2025-03-04 10:00:00'");
    TQuery q(&db());
    PesqVendaDados::Prepara(q, MontaArvore(false, QDate(2026, 12, 10)));
    q.Open();
    std::vector<std::pair<int, int>> rows;
    for (q.First(); !q.Eof(); q.Next()) rows.emplace_back(q.Fields(0)->AsInteger(), q.Fields(1)->AsInteger());
    EXPECT_EQ(rows, (std::vector<std::pair<int, int>>{{12, 2026}, {3, 2025}}));
    PesqVendaDados::Prepara(q, MontaArvore(true, QDate(2026, 12, 10)));
    q.Open();
    int count = 0;
    for (q.First(); !q.Eof(); q.Next()) ++count;
    EXPECT_EQ(count, 1);
}

// Four values that binary fractions can't hold exactly. They add up to 1264.71, and the comparison
// with the database is made in whole cents, so a stray fraction can't hide a lost cent or report a
// false one.
TEST_F(GridData, SumEqualsTheDatabaseSumToTheCent)
{
    const double totals[] = {10.10, 0.05, 1234.57, 19.99};
    for (int i = 0; i < 4; ++i) {
        Doc(100 + i, "VENDA");
        Exec("UPDATE VENDA SET TOTAL_LIQUIDO = ? WHERE NOTA_FISCAL = ?", {totals[i], 100 + i});
    }
    TQuery q(&db());
    // The default filters must let all four sales through, one row each; otherwise the grid's sum
    // would cover less than the unfiltered SUM.
    PesqVendaDados::Prepara(q, Monta(Options()));
    q.Open();
    std::vector<QVariant> values;
    for (q.First(); !q.Eof(); q.Next()) values.push_back(q.FieldByName("TOTAL_LIQUIDO")->AsVariant());
    const TSoma s = SomaGrade(values);
    const rtl::Currency sql(Value("SELECT SUM(TOTAL_LIQUIDO) FROM VENDA").toDouble());
    EXPECT_EQ(rtl::CentsOf(s.Total), rtl::CentsOf(sql));
    EXPECT_EQ(s.TextoTotal(), "1.264,71");
    EXPECT_EQ(s.TextoQtde(), "004");
}

class RentalStates : public BrowserDataTest {
protected:
    void SetUp() override
    {
        BrowserDataTest::SetUp();
        Exec("UPDATE EMPRESA SET EMPRESA_RAMOATIVIDADE = 'CAÇAMBAS'");
        Product(10, 12);
        Doc(200, "ORÇAMENTO", 2, 50, {}, {}, "S");
        Item(200, 1, 10, 500);
        Item(200, 2, 10, 501, {}, "RET");
    }
    // Only the second status box is checked, the one captioned "Locadas" in the rental mode. Agora
    // comes from the fixture's clock, so the test can compare the parameters with it.
    PesqVendaRules::TOpcoes Rentals()
    {
        auto o = Options("CAÇAMBAS");
        o.Status = {false, true, false, false, false, false, false};
        o.Agora = Now();
        return o;
    }
};

TEST_F(RentalStates, BoxesLeaveTheirStatesOut)
{
    auto o = Rentals();
    EXPECT_EQ(Rows(o, true), (Keys{"200/1", "200/2"}));
    // "Com Produtos" and the first five unchecked: nothing at all.
    for (auto s : {AguardInfMot, ComMotorista, DentroDoPrazo, LocacaoVencida, AgInfMotRetirar, ComProdutos})
        o.EstadosLocacao[size_t(s)] = false;
    const TPesquisa p = Monta(o);
    EXPECT_TRUE(p.Linhas.contains("and (venda.nota_fiscal=-999)"));
    EXPECT_EQ(Rows(o, true), Keys{});
    // The withdrawal without driver goes with "Ag.Inf.Mot.Retirar".
    o = Rentals();
    o.EstadosLocacao[AgInfMotRetirar] = false;
    EXPECT_EQ(Rows(o, true), Keys{"200/1"});
    // The moment is a parameter from the caller's clock.
    o = Rentals();
    o.EstadosLocacao[DentroDoPrazo] = false;
    o.EstadosLocacao[LocacaoVencida] = false;
    const TPesquisa q = Monta(o);
    // Both start as false and turn true only when the parameter exists and holds the caller's
    // moment. A missing parameter therefore fails the test as a wrong one does.
    bool five = false, six = false;
    for (const auto& [n, v] : q.Parametros) {
        if (n == "pData5") five = v.toDateTime() == Now();
        if (n == "pData6") six = v.toDateTime() == Now();
    }
    EXPECT_TRUE(five && six);
    // Runs the statement on the database as well, since a parameter without its place in the SQL
    // would not show in the list alone.
    EXPECT_NO_THROW(Rows(o, true));
}

// What each mode shows: the captions, the other areas' entry screen and the stay actions.
TEST(BrowserModes, EachModeCaptionsAndShowsItsOwn)
{
    struct Case {
        TModo modo;
        QString ramo;
        QString status1, direcao1, incluir, telaEntrada, titulo;
        TMenuModo menu;
        bool especial, acoesDaEstadia, locacao;
    } cases[] = {
        {TModo::Generico, "COMÉRCIO", "  Orçamentos", "Saídas", "Incluir Venda", "", "Vagas Ocupadas",
         TMenuModo::Vendas, false, true, false},
        {TModo::Generico, "LOJA DE ROUPA", "  Condicionais", "Saídas", "Incluir Venda", "", "Vagas Ocupadas",
         TMenuModo::Vendas, false, true, false},
        {TModo::Locacao, "CAÇAMBAS", "  Locadas", "Locações", "Incluir Locação", "TcadCheckinF", "  Caçambas",
         TMenuModo::Locacao, true, false, true},
        {TModo::Hotel, "HOTEL", "  CHECK-IN", "CHECK-IN/OUT", "Incluir Check-In", "TcadCheckinF", "Apartamentos",
         TMenuModo::Hotel, true, true, false},
        {TModo::Estacionamento, "ESTACIONAMENTO", "  CHECK-IN", "CHECK-IN/OUT", "Incluir Check-In",
         "TcadEntradaVeiculosF", "Vagas Ocupadas", TMenuModo::Estacionamento, true, true, false},
    };
    for (const Case& c : cases) {
        // Two cases share the generic mode, so the branch is what identifies a failing case.
        SCOPED_TRACE(c.ramo.toStdString());
        const TAparencia a = Aparencia(c.modo, c.ramo);
        EXPECT_EQ(a.Status[1], c.status1);
        EXPECT_EQ(a.Direcao[1], c.direcao1);
        EXPECT_EQ(a.Incluir, c.incluir);
        EXPECT_EQ(a.TelaEntrada, c.telaEntrada);
        EXPECT_EQ(a.Titulo, c.titulo);
        EXPECT_EQ(a.Menu, c.menu);
        EXPECT_EQ(a.Especial, c.especial);
        // Unidades has no column of its own in the table: it must be on exactly in the modes
        // marked as special.
        EXPECT_EQ(a.Unidades, c.especial);
        EXPECT_EQ(a.AcoesDaEstadia, c.acoesDaEstadia);
        EXPECT_EQ(a.Locacao, c.locacao);
    }
}
