// The NCM workbooks: the three layouts written and read back by openpyxl; workbooks made by
// openpyxl read into the three lists of "Analise de NCMs"; "Atualizar NCMs" in both modes, all or
// nothing; hostile cell texts kept as values.

#include "fiscal/books/tax/cadAnaliseNCMFU.h"
#include "fiscal/books/tax/cadTributacaoRules.h"
#include "fiscal/books/tax/cadTributacaoU.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/win/Paths.h"
#include "tests/fiscal_books/TaxFixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <memory>

using namespace taxtest;
namespace TR = cadTributacaoRules;

namespace {

// A sheet as openpyxl reads it: each cell's value (numbers as Python writes them), type, number
// format and solid fill; each column's width and hidden flag.
struct TSheet {
    // Cells are keyed by coordinate, such as "B2", and hold an array of value, type, number format
    // and fill. Columns are keyed by letter and hold width and hidden flag. The positions must
    // match the lists the Python script in Openpyxl() builds.
    QJsonObject cells, cols;
    // A missing cell and a cell without a value both read "<vazio>", while an empty or blank text
    // is returned as it is. That lets the tests tell "nothing written" from " ". The script sends
    // numbers as text, so toString() does not lose them.
    QString At(const QString& ref, int what = 0) const
    {
        const QJsonValue v = cells.value(ref).toArray().at(what);
        return v.isNull() || v.isUndefined() ? QStringLiteral("<vazio>") : v.toString();
    }
    // The type letter openpyxl gives: "n" for a number, "s" for a text, "f" for a formula. It is
    // what separates a text that begins with "=" from a real formula, since both have the same
    // value here.
    QString Type(const QString& ref) const { return At(ref, 1); }
    QString Format(const QString& ref) const { return cells.value(ref).toArray().at(2).toString(); }
    QString Fill(const QString& ref) const { return cells.value(ref).toArray().at(3).toString(); }
    // Each character of columns is one column letter, so the helper reaches no further than column
    // Z.
    QString Row(int row, const QString& columns) const
    {
        QStringList out;
        for (QChar c : columns) out << At(QString(c) + QString::number(row));
        return out.join('|');
    }
    double Width(const QString& column) const { return cols.value(column).toArray().at(0).toDouble(); }
    bool Hidden(const QString& column) const { return cols.value(column).toArray().at(1).toBool(); }
};

TSheet Openpyxl(const QString& path)
{
    // The workbook is loaded without data_only, so a formula cell yields its formula and not a
    // computed result. Cells with no value, no solid fill and the General format are left out of
    // the output.
    const QString out =
        Python(QStringLiteral("import sys, json, openpyxl\n"
                              "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                              "cells = {}\n"
                              "for row in ws.iter_rows():\n"
                              "    for c in row:\n"
                              "        fill = c.fill.fgColor.rgb if c.fill.fill_type == 'solid' else ''\n"
                              "        if c.value is None and not fill and c.number_format == 'General': continue\n"
                              "        v = c.value if c.value is None or isinstance(c.value, str) else repr(c.value)\n"
                              "        cells[c.coordinate] = [v, c.data_type, c.number_format, fill]\n"
                              "cols = {k: [d.width, bool(d.hidden)] for k, d in ws.column_dimensions.items()}\n"
                              "print(json.dumps({'cells': cells, 'cols': cols}))\n"),
               {path});
    // Output that is not JSON gives an empty object, so a failed script shows up as "<vazio>" in
    // the comparisons rather than as an error here.
    const QJsonObject o = QJsonDocument::fromJson(out.toUtf8()).object();
    return {o.value("cells").toObject(), o.value("cols").toObject()};
}

// Writes a workbook with openpyxl from rows of Python literals ("1", "'01'", "None").
void MakeWorkbook(const QString& path, const QList<QStringList>& rows)
{
    QStringList lines;
    for (const QStringList& r : rows) lines << "[" + r.join(", ") + "]";
    // The script prints "ok" at its end so that an empty output means it failed. ASSERT leaves
    // this function but not the calling test, which goes on to its next statement.
    ASSERT_FALSE(Python(QStringLiteral("import sys, openpyxl\n"
                                       "wb = openpyxl.Workbook()\n"
                                       "ws = wb.active\n"
                                       "for r in [%1]:\n"
                                       "    ws.append(r)\n"
                                       "wb.save(sys.argv[1])\n"
                                       "print('ok')\n")
                            .arg(lines.join(", ")),
                        {path})
                     .isEmpty());
}

// A Python text literal of any text.
QString Py(const QString& text) { return "'" + QString(text).replace("\\", "\\\\").replace("'", "\\'") + "'"; }

// Covers the way out and back: Written() makes the screen save a workbook that openpyxl then
// reads, and Read() has the screen open a workbook openpyxl made. Both queue the answers to the
// dialogs first and call the menu handler last.
class TaxSheets : public TaxTest {
protected:
    TcadTributacaoF& Screen()
    {
        form = std::make_unique<TcadTributacaoF>(nullptr, &Db());
        vcltest::ShowForm(form.get());
        return *form;
    }
    // The counter gives each workbook its own file name, so several layouts can be written within
    // one test without one replacing another.
    QString Written(const std::function<void()>& menu)
    {
        const QString path = dir.filePath(QString("planilha%1.xlsx").arg(++files));
        vcltest::ExpectSaveFile("Salvar planilha", path);
        menu();
        // value() returns an empty text when nothing was opened, so the check fails instead of
        // reading outside the list.
        EXPECT_EQ(opened.value(opened.size() - 1), path) << "opened with the desktop's program";
        return path;
    }
    // Reads a workbook through the menu and hands the analysis screen to check; it closes it.
    void Read(const std::function<void()>& menu, const QString& path,
              const std::function<void(TcadAnaliseNCMF&)>& check)
    {
        // Both expectations have to be in place before menu() runs, because the handler shows the
        // file choice and the analysis screen one after the other and comes back when they are
        // closed.
        vcltest::ExpectOpenFile("Selecione o Certificado", path);
        vcltest::ExpectModal<TcadAnaliseNCMF>(
            [&](TcadAnaliseNCMF& a) {
                check(a);
                a.Close();
            },
            mrCancel);
        menu();
    }
    QTemporaryDir dir;
    int files = 0;
    // Declared last, so the screen is destroyed before the temporary folder is removed.
    std::unique_ptr<TcadTributacaoF> form;
};

TEST_F(TaxSheets, TheThreeLayoutsAsOpenpyxlReadsThem)
{
    Shop();
    Product(10, "NOVILHO REPRODUTOR", "01022110", kResale);
    // A product name that a spreadsheet would compute if it were written as a formula.
    Product(11, "=1+1", "22030000", kResale);
    // The double quotes would end the text literal inside the description formula too early, so
    // they have to be dropped on the way out.
    st.Exec("UPDATE CAD_NCM SET NCM_DESCRICAO = 'Cervejas \"de malte\".' WHERE NCM_CODIGO = '22030000'");
    st.Exec("UPDATE CAD_NCM SET NCM_CEST = '0300100' WHERE NCM_CODIGO = '22021000'");
    st.Exec("UPDATE CAD_PISCOFINS SET PISCOFINS_ALIQUFDENTRO = 17, PISCOFINS_BCICMS_DENTRO = 100 "
            "WHERE NCM_CODIGO = '04011010'");
    TcadTributacaoF& f = Screen();

    // The products of NCM 00000000, by name.
    TSheet zeros = Openpyxl(Written([&] { f.MenuItem1Click(); }));
    EXPECT_EQ(Str(zeros.Row(1, "ABCD")), "Código|NCM|CEST|Nome Produto");
    EXPECT_EQ(Str(zeros.Row(2, "ABD") + " " + zeros.Row(3, "ABD")),
              "3|00000000|BALA DE GOMA 4|00000000|SACOLA PLASTICA");
    EXPECT_EQ(Str(zeros.Type("A2")), "n");
    // "@" is the text format of a spreadsheet: a code such as 04011010 typed into the cell keeps
    // its leading zero.
    for (const char* ref : {"B2", "C2"}) {
        EXPECT_EQ(Str(zeros.Format(ref)), "@") << ref;
        EXPECT_EQ(Str(zeros.Fill(ref)), "FF84FF9F") << ref;
    }
    EXPECT_EQ(Str(zeros.Fill("D2")), "");

    // Every active product: the hidden copy of the NCM, its description and headings as formulas.
    TSheet all = Openpyxl(Written([&] { f.GerarArquivoExcelpParametrizao2Click(); }));
    EXPECT_EQ(Str(all.Row(1, "ABCDEFGHIJK")),
              "Código|NCM|CEST|Nome Produto|<vazio>|Descrição NCM|Grupo 1|Grupo 2|Grupo 3|Grupo 4|Grupo 5");
    // "=1+1" sorts first and stays a text; its NCM's description loses its double quotes.
    EXPECT_EQ(Str(all.Row(2, "ABDE")), "11|22030000|=1+1|22030000");
    EXPECT_EQ(Str(all.Type("D2")), "s");
    // The description shows while the NCM in B equals the hidden copy in E. Once someone types
    // another NCM into B, the comparison fails and the text goes blank, so an old description does
    // not stay beside a new code.
    EXPECT_EQ(Str(all.At("F2")), "=IF(B2=E2,\"Cervejas de malte.\",\"\")");
    EXPECT_EQ(Str(all.At("G2")), "<vazio>"); // the public table has no heading above it
    // The row is searched by name because its position depends on the order of the other products.
    // Zero means not found, and the assertion below stops the test before it builds references to
    // row 0.
    int novilho = 0;
    for (int r = 2; r < 15 && !novilho; ++r)
        if (all.At("D" + QString::number(r)) == "NOVILHO REPRODUTOR") novilho = r;
    ASSERT_GT(novilho, 0);
    const QString n = QString::number(novilho);
    QStringList formulas;
    for (const char* code : {"01022110"})
        formulas << "=IF(B" + n + "=E" + n + ",\"" +
                        Value("SELECT NCM_DESCRICAO FROM CAD_NCM WHERE NCM_CODIGO = ?", {code}).toString() + "\",\"\")";
    // The headings above 01022110 are looked up by its first four, five and six digits and fill G,
    // H and I. With just three levels found, J stays empty.
    for (const char* code : {"0102", "01022", "010221"})
        formulas << "=IF(B" + n + "=E" + n + ",\"" +
                        Value("SELECT DESCRICAO FROM GRUPONCM WHERE COD_GRUPO = ?", {code}).toString() + "\",\"\")";
    formulas << "<vazio>";
    EXPECT_EQ(all.Row(novilho, "FGHIJ"), formulas.join('|'));
    EXPECT_EQ(Str(all.Format("E" + n)), "@");
    EXPECT_TRUE(all.Hidden("E"));
    // The column is both hidden and of zero width; the two are stored separately in the file, so
    // each is checked.
    EXPECT_EQ(all.Width("E"), 0);
    for (const char* col : {"F", "G", "H", "I", "J", "K"}) {
        EXPECT_NEAR(all.Width(col), 20.71, 0.01) << col; // 20 characters and the file's padding
        EXPECT_FALSE(all.Hidden(col)) << col;
    }

    // The settings of the normal regime's company: headings, "@" and fills, stored values and defaults.
    TSheet param = Openpyxl(Written([&] { f.GerarArquivoExcelpParametrizao1Click(); }));
    EXPECT_EQ(Str(param.Row(1, "ABCDEFGHIJKLMNOPQ")),
              "Empresa|NCM|CEST|C/Subst.|CST Pis|Aliq. Pis |CST Cofins|Aliq. Cofins|CST Pis Ent.|CST Cofins Ent.|"
              "CST ICMS Ent.|CST ICMS Saída|BC.ICMS Dentro|Aliq.Dentro UF|BC.ICMS Fora|Aliq.Fora UF|Nome Produto");
    QStringList rows;
    for (int r = 2; r <= 7; ++r) rows << param.Row(r, "ABCDEFGHIJKLMNOPQ");
    EXPECT_EQ(
        Str(rows.join('\n')),
        "1|00000000|<vazio>|NÃO|<vazio>|<vazio>|<vazio>|<vazio>| |=I2|20|20|<vazio>|0|<vazio>|0|BALAS E DOCES\n"
        "1|01022110|<vazio>|NÃO|<vazio>|<vazio>|<vazio>|<vazio>| |=I3|20|20|<vazio>|0|<vazio>|0|NOVILHO REPRODUTOR\n"
        "1|22021000|0300100|SIM|<vazio>|<vazio>|<vazio>|<vazio>| |=I4|60|60|<vazio>|0|<vazio>|0|AGUA COM GAS\n"
        "1|22030000|<vazio>|NÃO|<vazio>|<vazio>|<vazio>|<vazio>| |=I5|20|20|<vazio>|0|<vazio>|0|=1+1\n"
        "1|99999999|<vazio>|NÃO|<vazio>|<vazio>|<vazio>|<vazio>| |=I6|20|20|<vazio>|0|<vazio>|0|CERVEJA ARTESANAL A\n"
        "1|04011010|<vazio>|NÃO|1|0.65|1|3| |=I7|20|20|100|17|<vazio>|0|LEITE UHT INTEGRAL");
    // Row 5 is the product named "=1+1": its name must arrive as a text in this layout too.
    EXPECT_EQ(Str(param.Type("Q5")), "s");
    for (const char* ref : {"B7", "C7", "I7", "K7", "L7"}) EXPECT_EQ(Str(param.Format(ref)), "@") << ref;
    // The fill covers the tax columns E to P. The columns that identify the row, A to D, and the
    // product name in Q have none.
    for (const char* ref : {"E7", "F7", "G7", "H7", "I7", "J7", "K7", "L7", "M7", "N7", "O7", "P7"})
        EXPECT_EQ(Str(param.Fill(ref)), "FF84FF9F") << ref;
    for (const char* ref : {"A7", "B7", "C7", "D7", "Q7"}) EXPECT_EQ(Str(param.Fill(ref)), "") << ref;

    // The simplified regime heads L with the CSOSN and leaves missing codes empty.
    ASSERT_TRUE(f.qryEmpresa->Locate("COD_EMPRESA", 2));
    // The layout is written again from the same screen, after the chosen company has changed; the
    // heading of L and the defaults follow that company's regime.
    TSheet simple = Openpyxl(Written([&] { f.GerarArquivoExcelpParametrizao1Click(); }));
    EXPECT_EQ(Str(simple.At("L1")), "CSOSN ICMS Saída");
    EXPECT_EQ(Str(simple.Row(2, "ABKL")), "2|00000000|<vazio>|<vazio>");
}

// The defaults of columns K, L, N and P by regime, substitution and what is stored.
TEST(TaxSheetDefaults, IcmsCodesAndRatesOfTheSettingsSheet)
{
    // Under regime "3" a missing code becomes 60 with substitution and 20 without; under "1" it
    // stays empty. Stored codes win in both. A rate that is missing or 0 gives way to the
    // company's, so the last case, with nothing for N and 4 for P, yields 18 and 4.
    struct Case {
        const char* crt;
        int substitution;
        QVariant icmsIn, icmsOut, aliqIn, aliqOut;
        const char* expected; // K|L|N|P
    } cases[] = {
        {"3", 1, {}, {}, {}, {}, "60|60|18|12"},         {"3", 0, {}, {}, 0.0, 0.0, "20|20|18|12"},
        {"3", 1, "010", "000", 7.0, 4.0, "010|000|7|4"}, {"1", 1, {}, {}, {}, {}, "||18|12"},
        {"1", 0, "102", "500", {}, 4.0, "102|500|18|4"},
    };
    for (const Case& c : cases) {
        TR::TParamRow row;
        row.Ncm = "22021000";
        row.Substitution = c.substitution;
        row.CstIcmsIn = c.icmsIn;
        row.CstIcmsOut = c.icmsOut;
        row.AliqIn = c.aliqIn;
        row.AliqOut = c.aliqOut;
        // The sheet is built in memory from one row and the company's number, regime and two
        // rates, 18 and 12, with no database or file involved.
        const win::TWorkbook book = TR::ParametrisationSheet({row}, {1, c.crt, 18, 12});
        // Rows and columns count from 1 and row 1 is the heading, so columns 11, 12, 14 and 16 of
        // row 2 are K2, L2, N2 and P2.
        EXPECT_EQ(Str(book.Cell(2, 11) + "|" + book.Cell(2, 12) + "|" + book.Cell(2, 14) + "|" + book.Cell(2, 16)),
                  c.expected)
            << c.crt << "/" << c.substitution;
    }
    // The description literal: no double quote survives; a long one is kept whole in pieces.
    EXPECT_EQ(Str(TR::DescriptionFormula(7, "A \"B\" C")), "=IF(B7=E7,\"A B C\",\"\")");
    // A spreadsheet allows at most 255 characters in one text literal of a formula, so 300
    // characters become pieces of 255 and 45 joined with "&".
    const QString longText = QString(300, 'x');
    EXPECT_EQ(TR::DescriptionFormula(2, longText),
              "=IF(B2=E2,\"" + QString(255, 'x') + "\"&\"" + QString(45, 'x') + "\",\"\")");
}

TEST_F(TaxSheets, ReadersSortTheRowsIntoTheThreeLists)
{
    Shop();
    TcadTributacaoF& f = Screen();
    // A cell text with a quote and an SQL statement in it. It is used as NCM, as company and as
    // product code, and has to come back in the lists character for character.
    const QString hostile = "'; delete from cad_piscofins; --";
    const QString param = dir.filePath("param.xlsx");
    const QStringList heading = {"'Empresa'",        "'NCM'",
                                 "'CEST'",           "'C/Subst.'",
                                 "'CST Pis'",        "'Aliq. Pis '",
                                 "'CST Cofins'",     "'Aliq. Cofins'",
                                 "'CST Pis Ent.'",   "'CST Cofins Ent.'",
                                 "'CST ICMS Ent.'",  "'CST ICMS Saída'",
                                 "'BC.ICMS Dentro'", "'Aliq.Dentro UF'",
                                 "'BC.ICMS Fora'",   "'Aliq.Fora UF'",
                                 "'Nome Produto'"};
    // Takes what varies between the rows, as Python literals, and fills the other columns with
    // values that are valid in themselves. A row therefore lands in its list because of its
    // arguments, not because of the fixed columns.
    auto line = [](const QString& company, const QString& ncm, const QString& e, const QString& fpis, const QString& g,
                   const QString& h, const QString& name) {
        return QStringList{company, ncm,     "'0300100'", "'SIM'", e,    fpis,  g,    h,   "'01'",
                           "'01'",  "'060'", "'060'",     "100",   "18", "100", "12", name};
    };
    MakeWorkbook(param, {heading,
                         // CST cells holding the numbers 1 and 1: ready.
                         line("1", "'22021000'", "1", "0.65", "1", "3", "'AGUA COM GAS'"),
                         // "01" typed as text with the four tax cells filled: invalid.
                         line("1", "'04011010'", "'01'", "1.65", "'01'", "7.6", "'LEITE'"),
                         // The same with a tax cell empty: left alone.
                         line("1", "'04011010'", "'01'", "None", "'01'", "7.6", "'LEITE B'"),
                         // An NCM the table lacks, whatever its settings.
                         line("1", "'99999999'", "49", "1", "99", "1", "'CERVEJA'"),
                         // No NCM.
                         line("1", "None", "1", "1", "1", "1", "'SEM NCM'"),
                         // Another company than the chosen one.
                         line("2", "'22021000'", "1", "1", "1", "1", "'FILIAL'"),
                         // Hostile texts as name, NCM and code.
                         line("1", Py(hostile), "1", "1", "1", "1", Py("O'BRIEN")),
                         line(Py(hostile), "'22021000'", "1", "1", "1", "1", "'50%'")});
    Read([&] { f.ImportarArquivoExcelConfigurado1Click(); }, param,
         [&](TcadAnaliseNCMF& a) {
             EXPECT_TRUE(a.PisCofinsMode);
             // The one ready row keeps all sixteen columns before the product name. Its rate was
             // the number 0.65 in the workbook and is shown with a decimal comma.
             EXPECT_EQ(Str(a.FlatMemo3->Text()),
                       "1 | 22021000 | 0300100 | SIM | 1 | 0,65 | 1 | 3 | 01 | 01 | 060 | 060 | 100 | 18 | 100 | 12");
             // The codes are named just for the row whose CSTs were typed as text. The other rows,
             // with an unknown NCM or a company that is not the chosen one, show NCM and name.
             EXPECT_EQ(Str(a.FlatMemo2->Text()), "04011010 | CSTPIS:01 | CSTCOFINS:01 | LEITE\n"
                                                 "99999999 | CERVEJA\n"
                                                 "22021000 | FILIAL\n" +
                                                     Str(hostile) + " | O'BRIEN\n22021000 | 50%");
             // The empty rate sends LEITE B here although its CSTs are the same texts that made
             // LEITE invalid. The row without an NCM starts with the separator.
             EXPECT_EQ(Str(a.FlatMemo1->Text()), "04011010 | LEITE B\n | SEM NCM");
             vcltest::SavePng(&a, QStringLiteral("tax-analysis"));
         });

    const QString products = dir.filePath("produtos.xlsx");
    MakeWorkbook(products, {{"'Código'", "'NCM'", "'CEST'", "'Nome Produto'"},
                            {"3", "'17049020'", "'1234567'", "'BALA DE GOMA'"},
                            {"4", "'00000000'", "None", "'SACOLA PLASTICA'"},
                            {"1", "'99999999'", "'123456'", "'CERVEJA ARTESANAL A'"},
                            {Py(hostile), "'50%'", "None", Py("O'BRIEN")}});
    Read([&] { f.MenuItem2Click(); }, products,
         [&](TcadAnaliseNCMF& a) {
             EXPECT_FALSE(a.PisCofinsMode);
             // A product line holds NCM, name, product code and CEST in this order, the same order
             // the update receives them in.
             EXPECT_EQ(Str(a.FlatMemo3->Text()), "17049020 | BALA DE GOMA | 3 | 1234567");
             // A CEST of six characters is read as none.
             EXPECT_EQ(Str(a.FlatMemo2->Text()),
                       "99999999 | CERVEJA ARTESANAL A | 1 | \n50% | O'BRIEN | " + Str(hostile) + " | ");
             // A product still at 00000000 has nothing to update, so it is left alone rather than
             // listed as invalid.
             EXPECT_EQ(Str(a.FlatMemo1->Text()), "00000000 | 4 | ");
         });

    // Another heading, a settings sheet read as a product one, or no workbook at all.
    const QString wrong = dir.filePath("produto.xlsx");
    MakeWorkbook(wrong, {{"'Produto'", "'NCM'", "'CEST'", "'Nome Produto'"}, {"3", "'17049020'", "None", "'BALA'"}});
    // The first line has the right headings, but the file is plain text under a workbook's name,
    // so opening it as a workbook must fail before the headings matter.
    const QString text = dir.filePath("texto.xlsx");
    QFile t(text);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("Código;NCM;CEST;Nome Produto\n");
    t.close();
    // param is a well-formed workbook that the other menu item accepted above; here its headings
    // are the wrong ones.
    for (const QString& file : {wrong, param, text}) {
        vcltest::ExpectOpenFile("Selecione o Certificado", file);
        vcltest::ExpectDialog("Arquivo inválido!");
        f.MenuItem2Click();
    }
    // Cancelling the file choice does nothing.
    vcltest::ExpectOpenFile("Selecione o Certificado", QString(), mrCancel);
    f.ImportarArquivoExcelConfigurado1Click();
    // The two screens are those of the two good workbooks: neither the three refused files nor the
    // cancelled choice opened one.
    EXPECT_TRUE(vcltest::ShownModalForms().count("TcadAnaliseNCMF") == 2);
    // Reading and analysing write nothing: these are still the three rows of the fixture.
    EXPECT_EQ(Str(Rows()),
              "1/04011010/1/1/0,65/3/-/-/-/-\n2/22021000/1/1/0,65/3/-/-/-/-\n2/99999999/1/1/0,65/3/-/-/-/-");
}

// Hands ready lines straight to the analysis screen, without a workbook, so the update can be
// tested with values the readers might not let through.
class TaxUpdate : public TaxTest {
protected:
    // Applies the ready lines from the analysis screen, answering its message.
    void Update(bool pisCofins, const QList<TR::TLine>& ready, const QString& message)
    {
        // A new screen for each call, so no lines or mode carry over from one update to the next.
        TcadAnaliseNCMF a(nullptr, &Db());
        // The mode decides what the button writes, tax settings or product NCMs, and also how the
        // fields of a line are read.
        a.PisCofinsMode = pisCofins;
        TR::TAnalysis analysis;
        analysis.Ready = ready;
        a.SetAnalysis(analysis);
        vcltest::ShowForm(&a);
        vcltest::ExpectDialog(message);
        vcltest::Press(a.FlatButton1);
    }
    static TR::TLine Settings(const QString& ncm, const QString& pis, const QString& cofins = "7,6",
                              const QString& company = "1")
    {
        // The fields follow columns A to P of the settings sheet, without the product name. Rates
        // are texts with a decimal comma, and a test replaces just those it wants to be wrong.
        return {company, ncm, "", "SIM", "1", pis, "1", cofins, "01", "01", "060", "060", "100", "18", "50", "12"};
    }
};

TEST_F(TaxUpdate, SettingsReplaceTheCompanysRowsRoundedAllOrNothing)
{
    Shop();
    // Two lines of one company and NCM leave one row with the later values; 1,650049 is 1,65.
    Update(true, {Settings("22021000", "1"), Settings("22021000", "1,650049"), Settings("04011010", "0,00005")},
           "PIS/COFINS configurado com sucesso!");
    // The configured 04011010 has its row replaced, not doubled, and its rate of 0,00005 is stored
    // as 0. The rows of company 2 for the same NCM stay as they were.
    EXPECT_EQ(Str(Rows()), "1/04011010/1/1/0/7,6/060/060/100/18\n"
                           "1/22021000/1/1/1,65/7,6/060/060/100/18\n"
                           "2/22021000/1/1/0,65/3/-/-/-/-\n"
                           "2/99999999/1/1/0,65/3/-/-/-/-");
    // An exact comparison of the stored number: the rounding must happen before the value is
    // written, not when Rows() turns it into text.
    EXPECT_EQ(Value("SELECT PISCOFINS_ALIQUOTAPIS FROM CAD_PISCOFINS WHERE COD_EMPRESA = 1 AND NCM_CODIGO = '22021000'")
                  .toDouble(),
              1.65);
    // Rows() does not show this column, so it is checked separately that the update filled it.
    EXPECT_TRUE(
        Value("SELECT PISCOFINS_BCICMS_FORA FROM CAD_PISCOFINS WHERE COD_EMPRESA = 1 AND NCM_CODIGO = '22021000'")
            .isValid());

    // A bad number in the third of five lines writes nothing and names the line and the field.
    const QString before = Rows();
    // The bad line stands third, with two good lines before it and two after, so a row written
    // before the error was noticed would show up as a difference in Rows(). The last two messages
    // are given without the line number.
    struct Case {
        TR::TLine third;
        const char* message;
    } cases[] = {
        {Settings("17049020", "abc"),
         "Linha 3 de \"Prontos p/ Atualizar\": o campo \"Aliq. Pis\" não é um número (\"abc\")"},
        {Settings("17049020", "1", ""), "Linha 3 de \"Prontos p/ Atualizar\": o campo \"Aliq. Cofins\" está vazio"},
        {Settings("17049020", "50%"), "o campo \"Aliq. Pis\" não é um número (\"50%\")"},
        {Settings("17049020", "1", "1", "'; delete from cad_piscofins; --"), "o campo \"Empresa\" não é um número"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Update(true,
               {Settings("01022110", "1"), Settings("22030000", "1"), c.third, Settings("04011090", "1"),
                Settings("22021000", "9")},
               QString::fromUtf8(c.message));
        EXPECT_EQ(Rows(), before);
    }

    // An empty ready list shows the message at once and changes nothing.
    Update(true, {}, "PIS/COFINS configurado com sucesso!");
    Update(false, {}, "NCMs atualizados com sucesso!");
    // An empty list must not be taken as "replace everything with nothing": the settings are still
    // those from before.
    EXPECT_EQ(Rows(), before);
}

TEST_F(TaxUpdate, ProductNcmsChangeOnlyTheirProductAndTheCestWhenGiven)
{
    Shop();
    // The lists show their fields separated by "|", so a product code taken from the shown text
    // would be cut at the wrong place for this name.
    Product(12, "BALA | DOCE", "00000000", kResale);
    Product(13, "O'BRIEN", "00000000", kResale);
    // Gives the NCM a CEST beforehand, so that an update with an empty one has something to
    // overwrite by mistake.
    st.Exec("UPDATE CAD_NCM SET NCM_CEST = '0300100' WHERE NCM_CODIGO = '22021000'");
    // A name holding "|" changes only its own product; an empty CEST keeps the NCM's.
    Update(false, {{"17049020", "BALA | DOCE", "12", "1704900"}, {"22021000", "O'BRIEN", "13", ""}},
           "NCMs atualizados com sucesso!");
    auto ncm = [this](int product) {
        return Str(Value("SELECT NCM FROM PRODUTOS WHERE COD_PRODUTO = ?", {product}).toString());
    };
    EXPECT_EQ(ncm(12), "17049020");
    EXPECT_EQ(ncm(13), "22021000");
    // Products 3 and 4 had the same 00000000 as the two updated ones, so their unchanged value
    // shows that the product code selects the row and not the old NCM.
    EXPECT_EQ(ncm(3), "00000000");
    EXPECT_EQ(ncm(4), "00000000");
    auto cest = [this](const char* code) {
        return Str(Value("SELECT NCM_CEST FROM CAD_NCM WHERE NCM_CODIGO = ?", {code}).toString());
    };
    // The CEST of a line is stored with its NCM in CAD_NCM, not with the product.
    EXPECT_EQ(cest("17049020"), "1704900");
    EXPECT_EQ(cest("22021000"), "0300100");

    // A product code that is no number stops the update before anything is written.
    Update(false, {{"04011010", "BALA DE GOMA", "3", ""}, {"04011010", "X", "'; delete from cad_piscofins; --", ""}},
           "Linha 2 de \"Prontos p/ Atualizar\": o campo \"Código\" não é um número");
    // The first line was valid and meant for this product, so its unchanged NCM shows that the
    // error in the second line held back both.
    EXPECT_EQ(ncm(3), "00000000");
    // The three settings rows of the fixture are still there: the statement inside the product
    // code was treated as a text and not run.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_PISCOFINS").toInt(), 3);
}

} // namespace
