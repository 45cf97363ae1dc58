// Scale load files from a small registry, byte for byte, and the free weighed-item codes.
#include "core/Funcoes/FuncoesBalanca.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <map>

using namespace FuncoesU;

namespace {

// A file that cannot be opened yields "<missing>" instead of an empty array, so a comparison with
// QByteArray() passes for an empty ARQSOK.txt but fails when that file was never written. The open
// uses no text flag, so CRLF pairs reach the comparison unchanged.
QByteArray BalancaFileBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
    return f.readAll();
}

// Windows-1252 lines ended by CRLF; the test texts keep to Latin-1 letters.
QByteArray BalancaExpected(const QStringList& lines)
{
    // One accented letter becomes one byte here, so "PÃO SAL" takes 7 bytes and the columns after
    // it keep their positions. The last line gets its CRLF as well, so a file without the final
    // line end would not match.
    QByteArray out;
    for (const QString& l : lines) out += l.toLatin1() + "\r\n";
    return out;
}

// Blanks that fill a fixed-width column. Writing the count keeps the width checkable: "PÃO SAL"
// has 7 letters and B(18) brings the name to 25.
QString B(int n) { return QString(n, QLatin1Char(' ')); }

// A default QVariant is stored as NULL: without a scaleName the export takes the product's own
// name, and without nutrition the product has no link to CAD_NUTRICIONAL. The code is the primary
// number that promotions and price rows refer to, so add the product before them.
void AddProduct(TDatabase* d, int code, const QString& name, const char* unit, const char* barcode, double price,
                const QVariant& validity, const char* status, const QVariant& scaleName = QVariant(),
                const QVariant& nutrition = QVariant())
{
    d->ExecSQL(
        QStringLiteral("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, UNIDADE, COD_BARRAS, VL_VENDA, VALIDADE, "
                       "STATUS, PROD_BALANCA, NUTRICIONAL_CODIGO) VALUES (?,?,?,?,?,?,?,?,?)"),
        {code, name, QString::fromLatin1(unit), QString::fromLatin1(barcode), price, validity,
         QString::fromLatin1(status), scaleName, nutrition});
}

// The dates are ISO texts that the database converts, and both ends belong to the promotion. A box
// mark or a price row makes it a special promotion, which the scale export has to pass over; NULL
// in both makes it an ordinary one.
void AddPromotion(TDatabase* d, int code, int product, double value, const char* from, const char* to,
                  const QVariant& box = QVariant(), const QVariant& priceRow = QVariant(), int department = 0)
{
    d->ExecSQL(
        QStringLiteral("INSERT INTO CAD_PROMOCAO (PROMOCAO_CODIGO, COD_PRODUTO, PROMOCAO_VALOR, PROMOCAO_INICIO, "
                       "PROMOCAO_FIM, PROMOCAO_CAIXA, PRECO_CODIGO) VALUES (?,?,?,?,?,?,?)"),
        {code, product, value, QString::fromLatin1(from), QString::fromLatin1(to), box, priceRow});
    // Department 0 means that no department row is written. The key is derived from the promotion,
    // so promotion 2 gets row 20; this stays unique because each call adds at most one department,
    // provided promotion codes are not repeated.
    if (department)
        d->ExecSQL(QStringLiteral("INSERT INTO CAD_DEPPROMOCAO (DEPPROMOCAO_CODIGO, PROMOCAO_CODIGO, COD_DEPARTAMENTO) "
                                  "VALUES (?,?,?)"),
                   {code * 10, code, department});
}

// The values are bound by position, so a row needs exactly fifteen of them in the column order of
// the statement. A QVariant() in the list stores NULL for that column.
void AddNutrition(TDatabase* d, const QVariantList& row)
{
    d->ExecSQL(QStringLiteral(
                   "INSERT INTO CAD_NUTRICIONAL (NUTRICIONAL_CODIGO, NUTRICIONAL_DESCRICAO, NUTRICIONAL_PORCAO, "
                   "NUTRICIONAL_PORCAO_UN, NUTRICIONAL_PARTE, NUTRICIONAL_PARTE_DECIMAL, NUTRICIONAL_MEDIDA_CASEIRA, "
                   "NUTRICIONAL_VALORENERGETICO, NUTRICIONAL_CARBOIDRATOS, NUTRICIONAL_PROTEINAS, "
                   "NUTRICIONAL_GORDURAS_TOTAIS, NUTRICIONAL_GORDURAS_SATURADAS, NUTRICIONAL_GORDURAS_TRANS, "
                   "NUTRICIONAL_FIBRA, NUTRICIONAL_SODIO) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
               row);
}

} // namespace

// Seeds companies, products, promotions and nutrition rows, then exports the same data in both
// formats and compares whole files. Each seeded row stands for one rule, so changing a price, date
// or name here also changes the expected bytes further down.
TEST(FuncoesBalanca, GoldenFilesInEveryCompanyFolder)
{
    auto db = TestDatabase::Create();
    TDatabase* d = db->Database();
    QTemporaryDir one, two;
    // Leaves no company beyond the three set up below, so that no other folder can enter the
    // export. MATCHING then overwrites companies 1 to 3 if the test database already has them and
    // inserts them otherwise.
    d->ExecSQL(QStringLiteral("DELETE FROM EMPRESA WHERE COD_EMPRESA>3"));
    d->ExecSQL(QStringLiteral("UPDATE OR INSERT INTO EMPRESA (COD_EMPRESA, CAMINHOTOLEDO, BALANCA_SETOR) VALUES "
                              "(?,?,?) MATCHING (COD_EMPRESA)"),
               {1, one.path(), 3});
    // This folder does not exist on disk. The export has to pass over it, neither failing nor
    // creating it, and still serve company 3, which comes after it.
    d->ExecSQL(QStringLiteral("UPDATE OR INSERT INTO EMPRESA (COD_EMPRESA, CAMINHOTOLEDO, BALANCA_SETOR) VALUES "
                              "(?,?,?) MATCHING (COD_EMPRESA)"),
               {2, one.path() + QStringLiteral("/nao-existe"), 4});
    // The sector differs from company 1's, which shows whose sector goes into the files: the
    // export for company 1 writes "03" into this folder too, not "05".
    d->ExecSQL(QStringLiteral("UPDATE OR INSERT INTO EMPRESA (COD_EMPRESA, CAMINHOTOLEDO, BALANCA_SETOR) VALUES "
                              "(?,?,?) MATCHING (COD_EMPRESA)"),
               {3, two.path(), 5});

    // The name has 32 characters, so it is cut in both formats: to 25 in ITENSMGV.txt
    // ("...MATURADA E") and to 22 in ITENSFILIZOLA.txt ("...MATURAD").
    AddProduct(d, 1, QStringLiteral("PICANHA BOVINA MATURADA ESPECIAL"), "KG", "2000010", 59.9, 15, "ATIVO", QVariant(),
               1);
    // Unit BL is sold by the piece: it gives "1" after the sector in one format and "U" in the
    // other, where KG gives "0" and "P". The scale name "PÃO SAL" replaces the product name.
    AddProduct(d, 2, QStringLiteral("PÃO FRANCÊS"), "BL", "2000020", 0.75, 0, "ATIVO", QStringLiteral("PÃO SAL"));
    // Left out of the files because of its status alone; unit, price and barcode would qualify.
    AddProduct(d, 3, QStringLiteral("INATIVO"), "KG", "2000030", 10, 0, "INATIVO");
    // Left out because the six digits after the leading 2 are all zero, although the product is
    // active and sold by weight.
    AddProduct(d, 4, QStringLiteral("ZERADO"), "KG", "2000000", 1, 0, "ATIVO");
    // An empty scale name counts like a missing one, so the files show "QUEIJO MINAS". No
    // promotion applies to it, so its own price 30 must appear as 003000.
    AddProduct(d, 5, QStringLiteral("QUEIJO MINAS"), "KG", "2000040", 30, 5, "ATIVO", QString());
    // In cents this is 1000000, seven digits where the price column of ITENSMGV.txt has six;
    // 9999.99 would be the largest that fits. The product must be reported in the message, not
    // written with a cut price.
    AddProduct(d, 6, QStringLiteral("CARO"), "KG", "2000060", 10000, 0, "ATIVO");
    // Unit UN is neither KG nor BL, so the product stays out of the files despite its
    // weighed-style barcode.
    AddProduct(d, 7, QStringLiteral("AVULSO"), "UN", "2000070", 1, 0, "ATIVO");
    // A price row becomes an item line of its own, with its own barcode and price. The name is
    // joined as "QUEIJO MINAS-FATIADO", and the 5 days of validity come from the product.
    d->ExecSQL(
        QStringLiteral("INSERT INTO CAD_PRECO (PRECO_CODIGO, COD_PRODUTO, PRECO_DESCRICAO, PRECO_VALOR, PRECO_BARRAS) "
                       "VALUES (1, 5, 'FATIADO', 35.5, '2000050')"));
    // Product 1: two in force, the newer one wins. Product 2: the station's department applies,
    // another department's (newer) does not. Product 5: box, price-row and expired ones ignored.
    AddPromotion(d, 1, 1, 49.9, "2026-12-01", "2026-12-31");
    // Starts later than promotion 1 and is tied to department 7, the one passed to the export, so
    // the expected price is 004500 and not 004990.
    AddPromotion(d, 2, 1, 45, "2026-12-10", "2026-12-20", QVariant(), QVariant(), 7);
    // Begins and ends on the export date, which proves that both limits are inclusive: the price
    // is 000069, not 000075.
    AddPromotion(d, 3, 2, 0.69, "2026-12-17", "2026-12-17", QVariant(), QVariant(), 7);
    AddPromotion(d, 4, 2, 0.5, "2026-12-01", "2026-12-31", QVariant(), QVariant(), 9);
    // Were the box mark overlooked, product 5 would cost 000100 instead of 003000.
    AddPromotion(d, 5, 5, 1, "2026-12-01", "2026-12-31", QStringLiteral("S"));
    // Refers to price row 1, yet neither the product nor that row takes the value 2: the lines
    // keep 003000 and 003550.
    AddPromotion(d, 6, 5, 2, "2026-12-01", "2026-12-31", QVariant(), 1);
    // Ended the day before the export date, the closest case on the expired side.
    AddPromotion(d, 7, 5, 3, "2026-11-01", "2026-12-16");

    // Shows the scaling: energy is written in whole units (250 gives 0250), while the other
    // nutrients are written in tenths (12.5 gives 0125, 450.5 gives 04505). "Para 1/2" maps to 3
    // and "Fatia(s)" to 07.
    AddNutrition(d, {1, "CARNE", 100, "g", 2, "Para 1/2", "Fatia(s)", 250, 12.5, 20.3, 15, 6.2, 0, 0.8, 450.5});
    AddNutrition(d, {2, "LEITE", 200, "ml", 1, QVariant(), "Copo(s)", 90, 9, 3.1, 3.2, 2, 0.1, 0, 100});
    // Sits at the upper limits: 99.9 fills its three digits as 999 and 9999.9 fills five as 99999.
    // Unit "un" maps to 2 and "Para 3/4" to 5.
    AddNutrition(d, {3, "BOLO", 1, "un", 1, "Para 3/4", "Unidade(s)", 1000, 100, 10, 99.9, 0, 0, 0, 9999.9});
    // Proteins of 100 make 1000 in tenths, one digit too many for a three-digit column. The whole
    // row is dropped and named in the message; the 1s in the other columns would fit.
    AddNutrition(d, {4, "SOBRA", 10, "g", 1, QVariant(), QVariant(), 10, 1, 100, 1, 1, 1, 1, 1});
    // Covers the fallbacks: a unit other than ml or un and an unknown measure both give zeros, and
    // NULL numbers are written as zeros without dropping the row.
    AddNutrition(d, {5, "OUTRA", 50, "kg", QVariant(), QVariant(), "Outra", QVariant(), QVariant(), QVariant(),
                     QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});

    // The date is passed in, so the result does not depend on the day the test runs. It has to
    // stay inside the promotion periods above.
    const QDate today(2026, 12, 17);
    const TScaleExport mgv = ExportScaleFiles(*d, false, 1, 7, today);
    // The first line reads sector 03, type 0, code 000010, price 004500, validity 015, then the
    // name in 25 columns. The code is the barcode 2000010 without its leading 2, not the product
    // number.
    const QByteArray items = BalancaExpected(
        {QStringLiteral("030000010004500015PICANHA BOVINA MATURADA E") + B(25) + QStringLiteral("0000010000001110000") +
             B(26),
         QStringLiteral("031000020000069000PÃO SAL") + B(18) + B(25) + QStringLiteral("0000000000000010000") + B(26),
         QStringLiteral("030000040003000005QUEIJO MINAS") + B(13) + B(25) + QStringLiteral("0000010000000110000") +
             B(26),
         QStringLiteral("030000050003550005QUEIJO MINAS-FATIADO") + B(5) + B(25) +
             QStringLiteral("0000010000000110000") + B(26)});
    // Mark, code, "0", portion, unit, measure count, fraction, measure, energy, carbohydrates,
    // proteins, total, saturated and trans fat, fibre, sodium. "SOBRA" does not fit (proteins 100).
    const QByteArray nutrition = BalancaExpected({QStringLiteral("N"
                                                                 "000001"
                                                                 "0"
                                                                 "100"
                                                                 "0"
                                                                 "02"
                                                                 "3"
                                                                 "07"
                                                                 "0250"
                                                                 "0125"
                                                                 "203"
                                                                 "150"
                                                                 "062"
                                                                 "000"
                                                                 "008"
                                                                 "04505"),
                                                  QStringLiteral("N"
                                                                 "000002"
                                                                 "0"
                                                                 "200"
                                                                 "1"
                                                                 "01"
                                                                 "0"
                                                                 "15"
                                                                 "0090"
                                                                 "0090"
                                                                 "031"
                                                                 "032"
                                                                 "020"
                                                                 "001"
                                                                 "000"
                                                                 "01000"),
                                                  QStringLiteral("N"
                                                                 "000003"
                                                                 "0"
                                                                 "001"
                                                                 "2"
                                                                 "01"
                                                                 "5"
                                                                 "05"
                                                                 "1000"
                                                                 "1000"
                                                                 "100"
                                                                 "999"
                                                                 "000"
                                                                 "000"
                                                                 "000"
                                                                 "99999"),
                                                  QStringLiteral("N"
                                                                 "000005"
                                                                 "0"
                                                                 "050"
                                                                 "0"
                                                                 "00"
                                                                 "0"
                                                                 "00"
                                                                 "0000"
                                                                 "0000"
                                                                 "000"
                                                                 "000"
                                                                 "000"
                                                                 "000"
                                                                 "000"
                                                                 "00000")});
    // Both existing folders must receive identical files, although the export was asked for
    // company 1 alone.
    for (const QString& folder : {one.path(), two.path()}) {
        SCOPED_TRACE(folder.toStdString());
        EXPECT_EQ(BalancaFileBytes(folder + QStringLiteral("/ITENSMGV.txt")), items);
        EXPECT_EQ(BalancaFileBytes(folder + QStringLiteral("/INFNUTRI.txt")), nutrition);
        EXPECT_EQ(BalancaFileBytes(folder + QStringLiteral("/ARQSOK.txt")), QByteArray());
    }
    EXPECT_FALSE(QDir(one.path() + QStringLiteral("/nao-existe")).exists());
    // One message covers both kinds of omission, the item with too high a price first and then the
    // nutrition row. Inactive, zero-coded and UN products are not mentioned, as they were never
    // meant for the scale.
    EXPECT_EQ(mgv.Message(),
              QStringLiteral("Produtos não enviados à balança (valor acima do limite do arquivo): CARO, SOBRA"));

    // The second export runs into the same folders for company 3. Folders lists the two that
    // exist, so the missing one is not counted.
    const TScaleExport filizola = ExportScaleFiles(*d, true, 3, 7, today);
    EXPECT_EQ(filizola.Folders.size(), 2);
    for (const QString& folder : {one.path(), two.path()}) {
        SCOPED_TRACE(folder.toStdString());
        // The layout here is code, P or U, name in 22 columns, price in seven digits and validity
        // in three: 0004500 and 015 for the first line. CARO is absent from this file too.
        EXPECT_EQ(
            BalancaFileBytes(folder + QStringLiteral("/ITENSFILIZOLA.txt")),
            BalancaExpected({QStringLiteral("000010PPICANHA BOVINA MATURAD0004500015"),
                             QStringLiteral("000020UPÃO SAL") + B(15) + QStringLiteral("0000069000"),
                             QStringLiteral("000040PQUEIJO MINAS") + B(10) + QStringLiteral("0003000005"),
                             QStringLiteral("000050PQUEIJO MINAS-FATIADO") + B(2) + QStringLiteral("0003550005")}));
        // One line per exported item, in the order of the item file, with the item's six-digit
        // code after the blanks: 000010 for the first.
        EXPECT_EQ(BalancaFileBytes(folder + QStringLiteral("/SETORTXT.txt")),
                  BalancaExpected({QStringLiteral("1") + B(11) + QStringLiteral("0000100000000"),
                                   QStringLiteral("1") + B(11) + QStringLiteral("0000200000000"),
                                   QStringLiteral("1") + B(11) + QStringLiteral("0000400000000"),
                                   QStringLiteral("1") + B(11) + QStringLiteral("0000500000000")}));
        EXPECT_EQ(BalancaFileBytes(folder + QStringLiteral("/ARQSOK.txt")), QByteArray());
    }
}

// The scale reads a folder once "ARQSOK.txt" is there: in every folder it is the last file to appear.
TEST(FuncoesBalanca, SignalFileIsWrittenLastInEveryFolder)
{
    // The order is observed through inotify: the kernel queues the events while the export runs,
    // so the test can read them afterwards in the order they happened, without a second thread.
    auto db = TestDatabase::Create();
    TDatabase* d = db->Database();
    QTemporaryDir one, two;
    d->ExecSQL(QStringLiteral("DELETE FROM EMPRESA WHERE COD_EMPRESA>2"));
    for (const auto& [company, folder] : {std::pair{1, one.path()}, std::pair{2, two.path()}})
        d->ExecSQL(
            QStringLiteral("UPDATE OR INSERT INTO EMPRESA (COD_EMPRESA, CAMINHOTOLEDO, BALANCA_SETOR) VALUES (?,?,1) "
                           "MATCHING (COD_EMPRESA)"),
            {company, folder});
    // The link to nutrition row 1 gives INFNUTRI.txt real content, so its place in the order is
    // tested with data.
    AddProduct(d, 1, QStringLiteral("QUEIJO"), "KG", "2000010", 30, 0, "ATIVO", QVariant(), 1);
    AddNutrition(d, {1, "QUEIJO", 30, "g", 1, QVariant(), "Fatia(s)", 100, 1, 7, 8, 5, 0, 0, 180});
    for (const bool filizola : {false, true}) {
        SCOPED_TRACE(filizola ? "Filizola" : "MGV");
        // Non-blocking, because the read loop below ends when the queue is empty and read returns
        // -1; a blocking descriptor would wait there forever. A new watcher per format keeps the
        // events of the two exports apart.
        const int watcher = inotify_init1(IN_NONBLOCK);
        ASSERT_GE(watcher, 0);
        std::map<int, QString> folders;
        // The watches must exist before the export starts, or early files would be missed. Both
        // folders report through one descriptor, so the map leads from the watch number back to
        // the folder.
        for (const QString& folder : {one.path(), two.path()})
            folders[inotify_add_watch(watcher, folder.toLocal8Bit().constData(), IN_CREATE | IN_MOVED_TO)] = folder;
        // In the second round INFNUTRI.txt and ARQSOK.txt are already there from the first, so
        // they have to appear anew to be counted.
        ExportScaleFiles(*d, filizola, 1, 0, QDate(2026, 12, 17));
        std::map<QString, QStringList> finished;
        // The bytes are read as inotify_event structures, hence the alignment. One read can return
        // several events.
        alignas(inotify_event) char buffer[8192];
        for (ssize_t n; (n = read(watcher, buffer, sizeof buffer)) > 0;)
            for (char* p = buffer; p < buffer + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                // Files are written whole under a temporary name first: a name counts when it
                // appears, linked or renamed into place.
                const QString name = QString::fromLocal8Bit(e->name);
                // Filters out the temporary names. Order is kept per folder, so the two folders
                // may be served one after the other or in turns.
                if (name.endsWith(QLatin1String(".txt"))) finished[folders[e->wd]] << name;
                // Events vary in size: len is the length of the name with its zero padding, and
                // stepping by the structure alone would land inside the name.
                p += sizeof(inotify_event) + e->len;
            }
        close(watcher);
        const QStringList expected =
            filizola ? QStringList{"ITENSFILIZOLA.txt", "SETORTXT.txt", "INFNUTRI.txt", "ARQSOK.txt"}
                     : QStringList{"ITENSMGV.txt", "INFNUTRI.txt", "ARQSOK.txt"};
        // Comparing joined text also catches a missing or repeated file, and std::string makes a
        // failure readable. A folder without events gives an empty text and fails.
        EXPECT_EQ(finished[one.path()].join(' ').toStdString(), expected.join(' ').toStdString());
        EXPECT_EQ(finished[two.path()].join(' ').toStdString(), expected.join(' ').toStdString());
    }
}

// The expected number is the last code of the unbroken run, not the free one after it: with
// 2000001, 2000002 and 2000005 taken, the result is 2000002. Zero stands for no run at all.
TEST(FuncoesBalanca, FreeWeighedCode)
{
    auto db = TestDatabase::Create();
    TDatabase* d = db->Database();
    struct Held {
        const char* barcode;
        const char* unit;
        const char* status;
        // When true, the barcode is stored in CAD_PRECO and the product itself gets a blank one,
        // so the code can be found through the price row only.
        bool priceRow;
    };
    struct Case {
        const char* name;
        std::vector<Held> held;
        qint64 expected;
    };
    // In the fourth case 2000002 is known from a price row alone, and "20000A3" does not fill the
    // place of 2000003, so the run stops at 2000002 although 2000004 is taken. The last case has
    // eight digits and a wrong leading digit.
    const Case cases[] = {
        {"none", {}, 0},
        {"gap after the second",
         {{"2000001", "KG", "ATIVO", false}, {"2000002", "BL", "ATIVO", false}, {"2000005", "KG", "ATIVO", false}},
         2000002},
        {"inactive and UN codes count",
         {{"2000001", "KG", "ATIVO", false}, {"2000002", "KG", "INATIVO", false}, {"2000003", "UN", "ATIVO", false}},
         2000003},
        {"price row counts, a letter is skipped",
         {{"2000001", "KG", "ATIVO", false},
          {"2000002", "KG", "ATIVO", true},
          {"20000A3", "KG", "ATIVO", false},
          {"2000004", "KG", "ATIVO", false}},
         2000002},
        {"other shapes ignored", {{"20000001", "KG", "ATIVO", false}, {"1000001", "KG", "ATIVO", false}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so each starts by emptying both tables. Price rows go
        // first because they refer to products.
        d->ExecSQL(QStringLiteral("DELETE FROM CAD_PRECO"));
        d->ExecSQL(QStringLiteral("DELETE FROM PRODUTOS"));
        int key = 1;
        for (const Held& h : c.held) {
            // The number serves as product code and price row code alike; it can restart at 1
            // because the tables were just emptied.
            const int product = key++;
            AddProduct(d, product, QStringLiteral("P"), h.unit, h.priceRow ? "" : h.barcode, 1, 0, h.status);
            if (h.priceRow)
                d->ExecSQL(
                    QStringLiteral("INSERT INTO CAD_PRECO (PRECO_CODIGO, COD_PRODUTO, PRECO_DESCRICAO, PRECO_BARRAS) "
                                   "VALUES (?,?,'X',?)"),
                    {product, product, QString::fromLatin1(h.barcode)});
        }
        EXPECT_EQ(FindFreeWeighedCode(*d), c.expected);
    }
}
