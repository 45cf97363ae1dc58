// The compact print and the stay prints over the screen's datasets on a fixture database,
// compared as text (pdftotext) with their reviewed references (MIRAV_UPDATE_GOLDEN=1 writes them
// again).

#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "sales/relPersBrastemU.h"
#include "sales/relVendaMenorRules.h"
#include "sales/relVendaMenorU.h"
#include "tests/support/Golden.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Prints sales through three layouts, TrelVendaMenorF, TrelVenda3F and TrelPersBrastemF, and
// checks the text of the PDFs. A test stores a document with its lines and instalments, opens a
// TScreen over them as the sale screen would, and passes what Tela reads to the layout's Abre.
// PdfText then exports and converts, and CompareGolden matches the result with a reference. Rows
// must be stored before the TScreen is made, because its queries open in the constructor.
class CompactPrints : public ::testing::Test {
protected:
    void SetUp() override
    {
        t = TestDatabase::Create();
        Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (50, 'CAIXA', 'ATIVO')");
        Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (51, 'RECEPCAO', 'ATIVO')");
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, TIPO_CLIENTE, CPF_CNPJ, RG_IE, "
             "TELEFONE_RESIDENCIAL, "
             "ENDERECO_RESIDENCIAL, NR_RESIDENCIAL, BAIRRO_RESIDENCIAL, CEP_RESIDENCIAL, EMAIL, CLI_STATUS) VALUES "
             "(2, 'ANA PAULA SOUZA', 'ANA', 'FÍSICA', '12345678901', '11222333', '(19)3232-1000', 'RUA DAS FLORES', "
             "'120', "
             "'CENTRO', '13010-000', 'ana@exemplo.com.br', 'ATIVO')");
        // The one product here with a barcode, which the compact print is expected to put in front
        // of the line's text.
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, NOME_VULGAR, MODELO, CODIGO, COD_BARRAS, STATUS, "
             "PROD_TIPOITEM) "
             "VALUES (1, 'CANETA', 'CANETA AZUL', 'BIC', 101, '7891000100103', 'ATIVO', 'PRODUTO')");
        // Has an empty NOME_VULGAR on purpose: the hotel print must then start the line with "-
        // LUXO", the model alone.
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, NOME_VULGAR, MODELO, CODIGO, STATUS, PROD_TIPOITEM) "
             "VALUES (2, 'APTO 12', '', 'LUXO', 102, 'ATIVO', 'APARTAMENTO')");
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, NOME_VULGAR, MODELO, CODIGO, STATUS) VALUES (3, 'AGUA', "
             "'ÁGUA MINERAL', "
             "'', 103, 'ATIVO')");
    }
    int Exec(const QString& sql, const QVariantList& p = {}) { return t->Database()->ExecSQL(sql, p); }
    // Stores a document for customer 2. The quote flag is "S" or "N", a null nrOrcamento means a
    // quote without a number, and an empty entrada is bound as a null date and not as an empty
    // text.
    void Document(int key, const QString& quote, const QVariant& nrOrcamento, const QString& entrada,
                  const QString& venda)
    {
        // The fixed amounts agree with each other: 300 + 12 + 8 + 10 = 330 gross, less 10 of
        // discount is 320, less 100 already received leaves 220. Change one and the others have to
        // follow. They do not depend on the lines a test adds.
        Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, NR_ORCAMENTO, COD_CLIENTE, DT_VENDA, NOTA_DT_ENTRADA, VALIDADE_ORC, "
             "USUARIO_CODIGO, "
             "USUARIO_ENCERROU, ENTRADA_SAIDA, BO_ORCAMENTO, STATUS_NOTA, TOTAL_BRUTO, TOTAL_DESCONTO, "
             "DESCONTO_PRODUTOS, "
             "TOTAL_LIQUIDO, NOTA_TOT_REC_PARCIAL, NOTA_TOT_RESTANTE, OBSERVACAO, NOTA_QT_HOSP, NOTA_TOT_HOSP, "
             "NOTA_QT_FRIG, "
             "NOTA_TOT_FRIG, NOTA_QT_LAV, NOTA_TOT_LAV, NOTA_QT_LIG, NOTA_TOT_LIG) VALUES (?, ?, ?, 2, ?, ?, "
             "'2024-03-20', 50, 51, "
             "'SAÍDA', ?, 'VENDA', 330, 0, 10, 320, 100, 220, 'QUARTO COM VISTA', 3, 300, 2, 12, 1, 8, 1, 10)",
             {key, 100 + key, nrOrcamento, venda,
              entrada.isEmpty() ? QVariant(QMetaType(QMetaType::QDateTime)) : QVariant(entrada), quote});
    }
    // Derives the line's totals from quantity, unit price and discount: 2 at 15 with 1 off gives
    // 30 gross and 29 sold. With an empty text the name has to come from the product; product 0
    // goes with a text typed in the line.
    void Line(int doc, int code, const QString& text, int product, double qty, double unit, double discount = 0)
    {
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, SERVICO, COD_PRODUTO, QTDE, UNIDADE, VL_UNIT, "
             "VL_BRUTO, DESCONTO, "
             "VL_VENDIDO) VALUES (?, ?, ?, ?, ?, 'UN', ?, ?, ?, ?)",
             {doc, code, text, product, qty, unit, qty * unit, discount, qty * unit - discount});
    }
    // Stores instalments of 40, one a month from 5 April 2024, with the first one received and the
    // rest open. Codes are the document's key times 100 plus the number, so document 1 gets 101,
    // 102 and on; they stay unique up to 99 instalments a document.
    void Instalments(int doc, int count)
    {
        // The first was paid with 50 in cash less 10 of change plus 5 by card, 45 in all. That
        // differs from its value of 40 so that a print shows which of the two it uses: the compact
        // one prints 40,00 and the hotel one 45,00.
        for (int i = 1; i <= count; ++i)
            Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, VL_PARCELA, PARCELA, DT_VENCIMENTO, "
                 "BO_RECEBIDA, "
                 "VL_REC_DINHEIRO, VL_TROCO_DINHEIRO, VL_CARTAO_CREDITO) VALUES (?, ?, 2, 40, ?, ?, ?, ?, ?, ?)",
                 {doc * 100 + i, doc, i, QDate(2024, 3, 5).addMonths(i), i == 1 ? "S" : "N", i == 1 ? 50 : 0,
                  i == 1 ? 10 : 0, i == 1 ? 5 : 0});
    }
    // The screen's datasets over one document, as the screen holds them.
    struct TScreen {
        // Opens the four queries and then sets the display formats, in that order, because the
        // formats belong to fields of the opened results.
        explicit TScreen(TDatabase* db, int key) : venda(db), itens(db), parcelas(db), cliente(db)
        {
            venda.SQL.SetText("select * from venda where nota_fiscal=:p");
            // Leaves out lines with a cancelled quantity, and sorts by code so that a record
            // number means the same line in each run.
            itens.SQL.SetText(
                "select * from vendaitem where nota_fiscal=:p and qtdecancelada is null order by cod_vendaitem");
            parcelas.SQL.SetText("select * from receber where nota_fiscal=:p order by parcela");
            // The three extra columns are typed nulls: the clientes table alone does not give
            // them, and the cast gives each a text type and a length. The customer is fixed at 2,
            // the one Document uses, so this query has no parameter and is opened apart from the
            // loop.
            cliente.SQL.SetText(
                "select clientes.*, cast(null as varchar(60)) as bairro_nome, cast(null as varchar(60)) as "
                "nome_municipio, cast(null as varchar(2)) as uf from clientes where cod_cliente=2");
            for (TQuery* q : {&venda, &itens, &parcelas}) {
                q->ParamByName("p").SetAsInteger(key);
                q->Open();
            }
            cliente.Open();
            // After HH the second MM stands for minutes, not the month: the quote test expects
            // "05/03/24 10:00".
            venda.FieldByName("DT_VENDA")->DisplayFormat = "DD/MM/YY HH:MM";
            for (const char* f : {"TOTAL_BRUTO", "TOTAL_LIQUIDO", "NOTA_TOT_REC_PARCIAL", "NOTA_TOT_RESTANTE",
                                  "NOTA_TOT_HOSP", "NOTA_TOT_FRIG", "NOTA_TOT_LAV", "NOTA_TOT_LIG"})
                venda.FieldByName(f)->DisplayFormat = "###,###,##0.00";
            itens.FieldByName("VL_UNIT")->DisplayFormat = "###,###,##0.00";
        }
        // Hands over the queries themselves, not copies, so what the print reads depends on their
        // rows and formats, and the reading could move their cursors.
        TVendaTela Tela(TDatabase& db) { return LeVendaTela(db, &venda, &itens, &parcelas, &cliente); }
        TQuery venda, itens, parcelas, cliente;
    };
    // Masks the day and time of the run, which would otherwise differ from the references each
    // time. Dates of the documents lie in 2024 and are kept.
    static QString Normalised(QString text)
    {
        text.replace(QDate::currentDate().toString("dd/MM/yyyy"), "<HOJE>");
        text.replace(QRegularExpression("\\d\\d:\\d\\d:\\d\\d"), "<HORA>");
        return text;
    }
    // A template because the layouts are separate classes; all it asks of one is ExportToPDF and
    // ErrorText. It can be called again on the same layout without another Abre, which the Ctrl
    // check relies on.
    template <class TLayout> QString PdfText(TLayout& r)
    {
        // Must outlive the conversion: the PDF is deleted together with this object.
        QTemporaryDir dir;
        const QString pdf = dir.filePath("venda.pdf");
        EXPECT_TRUE(r.ExportToPDF(pdf)) << r.ErrorText().toStdString();
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        p.waitForFinished(30000);
        return Normalised(QString::fromUtf8(p.readAllStandardOutput()));
    }
    static void CompareGolden(const QString& text, const QString& name)
    {
        EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_SALES_GOLDEN_DIR) + "/" + name, text));
    }
    // The business is the one setting the tests vary, and the wording follows it: the same kind of
    // document is headed "Venda" for "COMÉRCIO" and "Condicional" for "LOJA DE ROUPA".
    QMap<QString, QString> Company(const QString& business)
    {
        return {{"FANTASIA", "PAPELARIA CENTRAL"},
                {"TELEFONE", "(19)3000-0000"},
                {"CELULAR", "(19)99999-0000"},
                {"EMPRESA_RAMOATIVIDADE", business},
                {"EMPRESA_OBSPADRAO", "TROCAS EM ATÉ 7 DIAS"},
                {"EMPRESA_OBSFIXA_ORCAMENTO", "S"},
                {"IMAGEM", "c:\\rivurudi\\mirav\\imagens\\nao_existe.bmp"}};
    }
    std::unique_ptr<TestDatabase> t;
};

// The point of sale's observation the compact print takes for a sale handed over: as stored, with
// its line break; empty for a sale without one and for a sale that is gone.
TEST_F(CompactPrints, ThePointOfSalesObservationOfASaleHandedOver)
{
    // The text is bound as a value, so its carriage return and line feed reach the database as
    // they are and can be compared exactly.
    Exec("INSERT INTO VENDA (NOTA_FISCAL, BO_ORCAMENTO, VENDA_ENTREGAR_OBS) VALUES (81, 'N', ?)",
         {QStringLiteral("Portão azul\r\nTocar a campainha")});
    Exec("INSERT INTO VENDA (NOTA_FISCAL, BO_ORCAMENTO) VALUES (82, 'N')");
    TDatabase& db = *t->Database();
    EXPECT_EQ(ObsDoPdv(db, 81), QStringLiteral("Portão azul\r\nTocar a campainha"));
    EXPECT_EQ(ObsDoPdv(db, 82), QString());
    // No sale 83 was stored: a missing sale must give the same empty text as sale 82, which has no
    // observation.
    EXPECT_EQ(ObsDoPdv(db, 83), QString());
}

TEST_F(CompactPrints, AQuoteWithoutNumberSevenInstalmentsABarcodeLineAndThePaidOne)
{
    // The quote number is a null of integer type. The heading must then fall back on NF, 100 plus
    // the key, which is the "0101" expected below.
    Document(1, "S", QVariant(QMetaType(QMetaType::Int)), "", "2024-03-05 10:00");
    Line(1, 1, "", 1, 2, 15, 1);
    Line(1, 2, "ENCADERNAÇÃO", 3, 1, 300);
    Instalments(1, 7);
    TScreen s(t->Database(), 1);
    s.itens.Last();
    s.parcelas.SetRecNo(3);
    TrelVendaMenorF r;
    r.Empresa = Company("COMÉRCIO");
    bool ctrl = false;
    // The lambda holds a reference to ctrl, so changing the variable later changes what the print
    // sees without a new Abre. It also keeps the real keyboard out of the test.
    r.CtrlPressionado = [&ctrl] { return ctrl; };
    r.Abre(s.Tela(*t->Database()));
    const QString text = PdfText(r), flat = text.simplified();
    EXPECT_TRUE(text.contains("Venda Nº 0101")) << text.toStdString();
    // The gap between the two dashes belongs to the expected text: barcode, an empty part, then
    // the product's name.
    EXPECT_TRUE(text.contains("7891000100103 - - CANETA AZUL"));
    EXPECT_TRUE(flat.contains("01ºVenc.:05/04/2024 Valor:40,00(PAGO) - 02ºVenc.:05/05/2024 Valor:40,00 - 03ºVenc.:"));
    EXPECT_TRUE(flat.contains("07ºVenc.:05/10/2024 Valor:40,00"));
    EXPECT_TRUE(text.contains("TROCAS EM ATÉ 7 DIAS"));
    EXPECT_TRUE(text.contains("VENDEDOR: CAIXA"));
    CompareGolden(text, "venda-menor-orcamento.txt");
    // The screen's datasets are where they stood; Ctrl held while rendering leaves the note out.
    EXPECT_EQ(s.itens.RecNo(), 2);
    // Part of the same promise as the line cursor: a user who prints stays on the instalment that
    // was selected.
    EXPECT_EQ(s.parcelas.RecNo(), 3);
    ctrl = true;
    // The same loaded document is exported a second time; the key counts at the time of rendering,
    // not when Abre read the sale.
    EXPECT_FALSE(PdfText(r).contains("TROCAS EM ATÉ 7 DIAS"));
}

TEST_F(CompactPrints, AQuoteWithItsNumberAndNoFinancing)
{
    // This quote has its own number 7, which must win over NF 101 in the heading.
    Document(1, "S", 7, "", "2024-03-05 10:00");
    Line(1, 1, "RESMA A4", 0, 1, 25);
    TScreen s(t->Database(), 1);
    TrelVendaMenorF r;
    r.Empresa = Company("LOJA DE ROUPA");
    r.CtrlPressionado = [] { return false; };
    r.Abre(s.Tela(*t->Database()));
    const QString text = PdfText(r);
    EXPECT_TRUE(text.contains("Condicional Nº 0007"));
    EXPECT_TRUE(text.contains("Dt.Condicional: 05/03/24 10:00 Validade:"));
    // Nothing may follow "Juros:" on its line, as no instalment was stored. The line end matters
    // here, so the search runs on the text with its layout.
    EXPECT_TRUE(QRegularExpression("Juros:\\s*\\n").match(text).hasMatch()) << text.toStdString();
}

TEST_F(CompactPrints, TheHotelPrintSwapsTheDatesCountsTheDailyRatesAndCanShowOnlyLodging)
{
    // Closed stay whose DT_VENDA is earlier than NOTA_DT_ENTRADA.
    Document(1, "N", QVariant(QMetaType(QMetaType::Int)), "2024-03-08 12:00", "2024-03-05 14:00");
    // An empty text with the apartment as product: three daily rates of 100, matching the 3 and
    // 300 that Document stores for the lodging.
    Line(1, 1, "", 2, 3, 100);
    Line(1, 2, "FRIGOBAR", 3, 2, 6);
    Instalments(1, 7);
    // Made after the lines and instalments, since it would not show rows stored later.
    TScreen s(t->Database(), 1);
    TrelVenda3F r;
    r.Empresa = Company("HOTEL");
    r.Site = "www.rivurudi.com.br";
    r.Abre(s.Tela(*t->Database()));
    const QString text = PdfText(r), flat = text.simplified();
    // DT_VENDA holds 5 March 14:00 and NOTA_DT_ENTRADA 8 March 12:00; the print must show the
    // earlier one as the check-in.
    EXPECT_TRUE(flat.contains("Data/Hora Check-in: 05/03/2024 14:00 Data/Hora Check-out: 08/03/2024 12:00"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("03 Diária(s)"));
    EXPECT_TRUE(text.contains("- LUXO")); // the line starts with it: the apartment has no name of its own
    EXPECT_TRUE(flat.contains("Responsável Check-in: CAIXA Responsável Check-out: RECEPCAO"));
    EXPECT_TRUE(text.contains("email: ana@exemplo.com.br"));
    // The amount received, 50 - 10 + 5, and not the instalment's 40. The year has two digits here,
    // four in the compact print.
    EXPECT_TRUE(flat.contains("01ºVenc.:05/04/24 Valor:45,00(PAGO)"));
    EXPECT_TRUE(text.contains("Obs/Hóspede(s)"));
    CompareGolden(text, "venda-hotel.txt");

    // An open stay, only the lodging.
    Exec("UPDATE VENDA SET BO_ORCAMENTO = 'S' WHERE NOTA_FISCAL = 1");
    // A second screen is needed because the first one's queries were opened before the UPDATE and
    // still hold the closed stay.
    TScreen open(t->Database(), 1);
    TrelVenda3F lodging;
    lodging.Empresa = Company("HOTEL");
    // Set before Abre, with the other settings of the layout.
    lodging.SomenteHospedagem = true;
    lodging.Abre(open.Tela(*t->Database()));
    const QString only = PdfText(lodging), onlyFlat = only.simplified();
    // An open stay has no check-out yet, so a dash must stand there although both dates are
    // stored.
    EXPECT_TRUE(onlyFlat.contains("Data/Hora Check-out: -")) << only.toStdString();
    // The document still stores 12 for this item; when only the lodging is printed it has to show
    // as zero.
    EXPECT_TRUE(onlyFlat.contains("Frigobar: 0,00"));
    EXPECT_FALSE(onlyFlat.contains("Forma de Pagamento:"));
    CompareGolden(only, "venda-hotel-hospedagem.txt");
}

TEST_F(CompactPrints, TheCustomerVariantPrintsItsTotalsAtTheFootOfEveryPage)
{
    Document(1, "N", QVariant(QMetaType(QMetaType::Int)), "2024-03-08 12:00", "2024-03-09 10:00");
    // Seventy lines are there to run onto a second page, which is what the count of totals below
    // needs.
    for (int i = 1; i <= 70; ++i) Line(1, i, QString("CAÇAMBA %1").arg(i), 0, 1, 10);
    TScreen s(t->Database(), 1);
    TrelPersBrastemF r;
    r.Empresa = Company("CAÇAMBAS A FAZER");
    r.Abre(s.Tela(*t->Database()));
    const QString text = PdfText(r);
    // Two pages, so two totals: one would mean a total at the end of the print only.
    EXPECT_EQ(text.count("Total a Pagar:"), 2) << text.toStdString();
    EXPECT_TRUE(text.contains("Mirav Rivurudi"));
    // The customer has an e-mail stored, and the hotel print shows it, so its absence here comes
    // from this layout.
    EXPECT_FALSE(text.contains("email:"));
    CompareGolden(text, "venda-cacambas-duas-paginas.txt");
}

} // namespace
