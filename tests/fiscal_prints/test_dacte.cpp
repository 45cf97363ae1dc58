// The DACTE print component with a layout of the tests (two pages per CT-e, a page number in the
// footer): the chained job and its page numbers, one PDF per CT-e with its document information,
// the layout choice, the file names of the CT-e, events and voidings, and the stub's summary.

#include "fiscal/prints/DACTeRL.h"
#include "fiscal/prints/RvdCTeDACTeRL.h"
#include "platform/report/QRPrinter.h"
#include "platform/rtl/SysUtils.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gmock/gmock.h>

using namespace dfe;
using ::testing::HasSubstr;

namespace {

// gtest prints std::string readably and HasSubstr works on it, so the checks convert to UTF-8
// here.
std::string S(const QString& s) { return s.toStdString(); }

// Runs f and hands back the message of the rtl::Exception it raises, so one EXPECT_EQ checks both
// that it failed and why. Exceptions of other types pass through to gtest.
QString Mensagem(const std::function<void()>& f)
{
    try {
        f();
    } catch (const rtl::Exception& e) {
        return e.Message();
    }
    // A text that matches none of the expected messages, so a call that raises nothing fails the
    // comparison.
    return QStringLiteral("(nada foi levantado)");
}

// Two detail rows of the documents table, each on a page of its own, and the page number below.
class TLayoutTeste : public TfrmDACTeRL {
public:
    // The name is printed in the detail band, which shows on paper which layout made the form.
    explicit TLayoutTeste(QString nome) : FNome(std::move(nome)) {}
    QString FNome;

protected:
    void Preparar() override
    {
        // The two rows make the detail band print twice for a CT-e.
        DocumentPairs().Rows() = {{"NF-e", "1", "A", "", "", ""}, {"NF-e", "2", "B", "", "", ""}};
        TQRBand* det = RLCTe.AddBand(rbDetail, "detalhe");
        // Tall enough that a second row does not fit on the same page. The page counts of the
        // tests rest on it.
        det->Height = 800;
        det->Add<TQRLabel>("cte", FNome + " CT " + QString::number(CTe()->ide.nCT))->Width = 300;
        TQRBand* rodape = RLCTe.AddBand(rbPageFooter, "rodape");
        // The text goes before the number, giving PAG 1, PAG 2; the tests search for exactly that.
        rodape->Add<TQRSysData>("pagina", qrsPageNumber)->Text = "PAG ";
    }
};

// The parties have different names, so the stub test can tell which of them was picked as the
// service taker.
CteMdfe::TCTe Cte(int numero)
{
    CteMdfe::TCTe c;
    c.ide.nCT = numero;
    c.ide.dhEmi = QDateTime(QDate(2026, 12, 17), QTime(10, 30), QTimeZone(-3 * 3600));
    // 25 fixed digits, the number padded to nine and 10 fixed digits make the 44 that NumID is
    // checked against.
    c.Id = "CTe" + QString("5026121122233300018157001%1").arg(numero, 9, 10, QChar('0')) + "1123456785";
    c.emit_.xNome = "TRANSPORTES SUL LTDA";
    c.rem.xNome = "REMETENTE SA";
    c.exped.xNome = "EXPEDIDOR LTDA";
    c.receb.xNome = "RECEBEDOR ME";
    c.dest.xNome = "JOSÉ DA SILVA";
    c.dest.CNPJCPF = "52998224725";
    c.vRec = 1234.5;
    return c;
}

// The component keeps a pointer to cte and the layout lambdas capture this, so an instance has to
// stay where it was built. Since tmp is declared first it goes last, and the folder outlives the
// component that writes into it.
struct Teste {
    QTemporaryDir tmp;
    TRvdCTe cte;
    TRvdCTeDACTeRL dacte;
    QStringList layouts; // which layout made each form
    Teste()
    {
        dacte.SetRvdCTE(&cte);
        // No separator at the end here, yet the tests join PathPDF() and the file name directly:
        // the component is expected to add it. The subfolder is not created here either.
        dacte.SetPathPDF(tmp.filePath("pdf"));
        dacte.LayoutRetrato = [this] {
            layouts << "retrato";
            return std::make_unique<TLayoutTeste>("RETRATO");
        };
        dacte.LayoutRetratoA5 = [this] {
            layouts << "a5";
            return std::make_unique<TLayoutTeste>("A5");
        };
        // The order matters: the tests expect 1234 at index 0 and 1235 at index 1.
        for (int n : {1234, 1235}) cte.Conhecimentos().Add().CTe() = Cte(n);
    }
};

QString PdfInfo(const QString& arquivo)
{
    QProcess p;
    p.start("pdfinfo", {arquivo});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST(Dacte, TwoCteMakeOneJobWhosePagesRestartForTheSecond)
{
    Teste t;
    TQRPages paginas;
    // The hook stands in for the preview window: it generates the pages and copies them out for
    // the checks below. A failed ASSERT leaves just the lambda; the page count check then stops
    // the test.
    SetPreviewHook([&](TQRPrinter& p) {
        ASSERT_TRUE(p.Generate());
        paginas = p.Pages();
    });
    t.dacte.ImprimirDACTE();
    // The hook refers to local variables of this test, so it must be cleared before they go.
    SetPreviewHook(nullptr);
    ASSERT_EQ(paginas.Count(), 4);
    const char* esperado[] = {"CT 1234", "CT 1234", "CT 1235", "CT 1235"};
    const char* numero[] = {"PAG 1", "PAG 2", "PAG 1", "PAG 2"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_THAT(S(paginas.pages[size_t(i)].Text()), HasSubstr(esperado[i])) << i;
        EXPECT_THAT(S(paginas.pages[size_t(i)].Text()), HasSubstr(numero[i])) << i;
    }
    // One form was made for each CT-e, both from the portrait layout, although they share a job.
    EXPECT_EQ(t.layouts, QStringList({"retrato", "retrato"}));
}

TEST(Dacte, OnePdfPerCteWithItsNameAndDocumentInformation)
{
    Teste t;
    t.dacte.ImprimirDACTEPDF();
    const Conhecimento& a = t.cte.Conhecimentos().ItemAt(0);
    const Conhecimento& b = t.cte.Conhecimentos().ItemAt(1);
    EXPECT_EQ(a.CaminhoPDF, t.dacte.PathPDF() + a.NumID() + "-cte.pdf");
    EXPECT_EQ(b.CaminhoPDF, t.dacte.PathPDF() + b.NumID() + "-cte.pdf");
    // After a run over the list the component holds the name of the last file written.
    EXPECT_EQ(t.dacte.ArquivoPDF(), b.CaminhoPDF);
    EXPECT_EQ(a.NumID().size(), 44);
    for (const Conhecimento* c : {&a, &b}) {
        ASSERT_TRUE(QFile::exists(c->CaminhoPDF)) << S(c->CaminhoPDF);
        QProcess p;
        p.start("pdftotext", {c->CaminhoPDF, "-"});
        p.waitForFinished(30000);
        EXPECT_THAT(S(QString::fromUtf8(p.readAllStandardOutput())),
                    HasSubstr(("CT " + QString::number(c->CTe().ide.nCT)).toStdString()));
    }
    // The title groups the number in threes after padding it to nine digits: 1234 becomes
    // 000.001.234.
    EXPECT_THAT(S(PdfInfo(a.CaminhoPDF)), HasSubstr("DACTE - Conhecimento nº 000.001.234"));

    // The document information of one CT-e, read from its form before the form goes; an empty
    // name is refused.
    struct Info {
        QString titulo, palavras;
    } info;
    // SavePdf receives a factory and the form is gone when it returns, so the destructor is the
    // last chance to read the filter. At that point the base class members still exist. FInfo is a
    // reference, so info has to outlive the form.
    class TCopia : public TLayoutTeste {
    public:
        explicit TCopia(Info& i) : TLayoutTeste("X"), FInfo(i) {}
        ~TCopia() override { FInfo = {RLPDFFilter1.Title, RLPDFFilter1.Keywords}; }
        Info& FInfo;
    };
    const TfrmDACTeRL::TLayout copia = [&]() -> std::unique_ptr<TfrmDACTeRL> { return std::make_unique<TCopia>(info); };
    CteMdfe::TCTe cte = Cte(1234);
    TfrmDACTeRL::SavePdf(copia, t.dacte, cte, t.tmp.filePath("um.pdf"));
    EXPECT_EQ(info.titulo, "DACTE - Conhecimento nº 000.001.234");
    EXPECT_EQ(info.palavras,
              "Número:000.001.234; Data de emissão: 17/12/2026; Destinatário: JOSÉ DA SILVA; CNPJ: 52998224725");
    // A name made of a space counts as empty.
    EXPECT_EQ(Mensagem([&] { TfrmDACTeRL::SavePdf(copia, t.dacte, cte, " "); }),
              "Erro ao gerar PDF. Arquivo não informado");
}

TEST(Dacte, AnEmptyListAndMissingLayoutsRaise)
{
    Teste t;
    t.cte.Conhecimentos().Clear();
    // With an empty list the preview raises, while the PDF run just below returns quietly and
    // leaves ArquivoPDF empty.
    EXPECT_EQ(Mensagem([&] { t.dacte.ImprimirDACTE(); }), "Nenhum relatorio foi inicializado.");
    t.dacte.ImprimirDACTEPDF(); // nothing loaded: nothing written
    EXPECT_EQ(t.dacte.ArquivoPDF(), "");
    TRvdCTeDACTeRL semLayouts;
    semLayouts.TamanhoPapel = tpA5; // both layouts are there from the start: take one away
    semLayouts.LayoutRetratoA5 = nullptr;
    semLayouts.LayoutEvento = nullptr;
    semLayouts.LayoutInutilizacao = nullptr;
    CteMdfe::TCTe c = Cte(1);
    // The CT-e is passed in, so no list is needed; what is missing is the layout, and the message
    // is then the name of the operation.
    EXPECT_EQ(Mensagem([&] { semLayouts.ImprimirDACTE(&c); }), "ImprimirDACTE");
    EXPECT_EQ(Mensagem([&] { semLayouts.ImprimirEVENTO(&c); }), "ImprimirEVENTO");
    EXPECT_EQ(Mensagem([&] { semLayouts.ImprimirINUTILIZACAOPDF(&c); }), "ImprimirINUTILIZACAOPDF");
    // The base class raises every operation's name.
    TRvdCTeDACTEClass base;
    EXPECT_EQ(Mensagem([&] { base.ImprimirDACTEPDF(); }), "ImprimirDACTEPDF");
}

TEST(Dacte, ThePaperSizeChoosesTheLayout)
{
    // The two-copy A4 shares the portrait layout. A fresh fixture per case keeps layouts down to
    // the single form that case made.
    const std::pair<TdfeTamanhoPapel, const char*> casos[] = {{tpA4, "retrato"}, {tpA4_2vias, "retrato"}, {tpA5, "a5"}};
    for (const auto& [papel, layout] : casos) {
        Teste t;
        t.dacte.TamanhoPapel = papel;
        t.dacte.ImprimirDACTEPDF(&t.cte.Conhecimentos().ItemAt(0).CTe());
        EXPECT_EQ(t.layouts, QStringList{layout}) << layout;
    }
}

TEST(Dacte, EventsFindTheirCteAndVoidingsLoseTheirPrefix)
{
    Teste t;
    QList<std::pair<int, QString>> impressos; // the CT-e number (0: none) and the PDF name
    // Replaces the event print by a recorder. A null c means no loaded CT-e has the event's key,
    // which is written down as 0.
    t.dacte.LayoutEvento = [&](TRvdCTeDACTeRL&, CteMdfe::TEventoCTeItem&, CteMdfe::TCTe* c, const QString& pdf) {
        impressos << std::pair{c ? c->ide.nCT : 0, pdf};
    };
    auto& eventos = t.cte.EventoCTe().Evento;
    // This event carries the key of the second CT-e and must arrive with 1235; the next one has a
    // key of 44 nines, which matches none.
    eventos.AddItem().infEvento.chCTe = t.cte.Conhecimentos().ItemAt(1).NumID();
    CteMdfe::TInfEventoCTe& outro = eventos.AddItem().infEvento;
    outro.chCTe = QString(44, '9');
    outro.Id = "ID110111" + QString(44, '9') + "001";
    t.dacte.ImprimirEVENTO();
    // Printing passes an empty PDF name; the PDF run further down passes the full path.
    EXPECT_EQ(impressos, (QList<std::pair<int, QString>>{{1235, ""}, {0, ""}}));
    impressos.clear();
    t.dacte.ImprimirEVENTOPDF();
    ASSERT_EQ(impressos.size(), 2);
    // The file name is the event's Id without its leading ID.
    EXPECT_EQ(impressos[1].second, t.dacte.PathPDF() + "110111" + QString(44, '9') + "001-procEventoCTe.pdf");
    EXPECT_EQ(t.dacte.ArquivoPDF(), impressos[1].second);

    QString inutilizacao;
    t.dacte.LayoutInutilizacao = [&](TRvdCTeDACTeRL&, CteMdfe::TinutCTe&, CteMdfe::TCTe*, const QString& pdf) {
        inutilizacao = pdf;
    };
    // The prefix is dropped in upper, lower or mixed case, and just at the start: id50ID26 keeps
    // its inner ID and becomes 50ID26.
    for (const auto& [id, nome] :
         {std::pair{"ID5026112223330001815700100000001000000002", "5026112223330001815700100000001000000002"},
          std::pair{"id50ID26", "50ID26"}, std::pair{"Id50", "50"}}) {
        t.cte.InutCTe().Id = id;
        t.dacte.ImprimirINUTILIZACAOPDF();
        EXPECT_EQ(inutilizacao, t.dacte.PathPDF() + nome + "-procInutCTe.pdf") << id;
    }
}

TEST(Dacte, TheStubSummaryNamesTheServiceTaker)
{
    Teste t;
    struct Caso {
        CteMdfe::TToma toma;
        const char* toma4;
        const char* nome;
    };
    // The first four takers are read from the party they point to. Outros takes the name in toma4,
    // and an empty name there leaves the place blank instead of borrowing another party's.
    const Caso casos[] = {{CteMdfe::TToma::Remetente, "", "REMETENTE SA"},
                          {CteMdfe::TToma::Expedidor, "", "EXPEDIDOR LTDA"},
                          {CteMdfe::TToma::Recebedor, "", "RECEBEDOR ME"},
                          {CteMdfe::TToma::Destinatario, "", "JOSÉ DA SILVA"},
                          {CteMdfe::TToma::Outros, "", ""},
                          {CteMdfe::TToma::Outros, "TOMADOR OUTRO SA", "TOMADOR OUTRO SA"}};
    for (const Caso& c : casos) {
        CteMdfe::TCTe cte = Cte(1);
        cte.ide.toma = c.toma;
        cte.ide.toma4.xNome = QString::fromUtf8(c.toma4);
        TLayoutTeste form("X");
        // The summary is asked from the form right after it receives the CT-e; nothing is printed.
        form.Receber(&cte, &t.dacte);
        EXPECT_EQ(form.StubSummaryText(), "EMIT: TRANSPORTES SUL LTDA - EMISSÃO: 17/12/2026  -  TOMADOR: " +
                                              QString::fromUtf8(c.nome) + " - VALOR A RECEBER: R$ 1.234,50");
    }
}
