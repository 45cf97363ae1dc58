// The TXT import reader: whole documents through the writer's TXT rendering, the record rules,
// and bad input.

#include "NFeDocs.h"
#include "fiscal/core/util/RvdDFeException.h"
#include "fiscal/nfe/reader/dfeNFeRTXT.h"
#include "platform/rvd/RvdUtil.h"

#include <QTemporaryDir>
#include <functional>

using namespace nfetest;

namespace {

// What the TXT format carries of the 4.00 golden document: a cash payment instead of the card,
// and no technical responsible (their groups have no records the writer fills).
void NFe400Txt(TNFe& n) {
    NFe400(n);
    n.pag.Clear();
    TpagCollectionItem& p = n.pag.New();
    p.indPag = ipPrazo;
    p.tPag = fpDinheiro;
    p.vPag = 150;
    n.infRespTec = TinfRespTec();
}

QString EscreverTxt(TNFe& n, QString* xml = nullptr) {
    TNFeW w(n);
    w.Opcoes().GerarTagAssinatura = dfe::taSempre;
    w.Opcoes().GerarTXTSimultaneamente = true;
    w.GerarXml();
    if (xml) *xml = w.Gerador().ArquivoFormatoXML;
    return w.Gerador().ArquivoFormatoTXT;
}

// Reads the lines into a fresh reader; the model is n.
bool LerLinhas(TNFe& n, const QStringList& linhas) {
    TNFeRTXT r(n);
    r.ConteudoArquivo = linhas;
    return r.LerTxt();
}

class NFeRTXTTest : public NFeFixture {};

} // namespace

TEST_F(NFeRTXTTest, WrittenTxtReadIntoAFreshModelWritesTheSameXml) {
    struct Caso {
        const char* nome;
        std::function<void(TNFe&)> preencher;
        const char* schema;
    };
    const Caso casos[] = {{"4.00", NFe400Txt, "nfe_v4.00.xsd"}, {"3.10", NFe310, "nfe_v3.10.xsd"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TNFe original;
        c.preencher(original);
        QString xml;
        const QString txt = EscreverTxt(original, &xml);
        ASSERT_TRUE(txt.startsWith("NOTA FISCAL|1\r\nA|" + QString(c.nome) + "|NFe" + Chave())) << txt.toStdString();

        TNFe lido;
        lido.signature.DigestValue = original.signature.DigestValue;
        lido.signature.SignatureValue = original.signature.SignatureValue;
        lido.signature.X509Certificate = original.signature.X509Certificate;
        ASSERT_TRUE(LerLinhas(lido, txt.split("\r\n"))) << txt.toStdString();
        QString xml2;
        EscreverTxt(lido, &xml2);
        EXPECT_EQ(xml2, xml) << txt.toStdString();
        EXPECT_EQ(SchemaErrors(xml2, c.schema), "");
    }
}

namespace {

// A file of the given version holding the records after its header and key line.
QStringList ArquivoTxt(const char* versao, const QStringList& registros) {
    return QStringList{"NOTA FISCAL|1", QStringLiteral("A|%1|NFe%2").arg(versao, Chave())} + registros;
}

} // namespace

TEST_F(NFeRTXTTest, AcceptsTheHeaderFormsAndTheFourVersionsOnly) {
    struct Caso {
        const char* cabecalho;
        const char* chave;
        bool aceito;
    };
    const Caso casos[] = {
        {"NOTA FISCAL|1", "A|4.00|NFe123", true},  {"NOTAFISCAL|1", "A|3.10|NFe123", true},
        {"XX NOTAFISCAL|1", "A|2.00|NFe123", true}, {"NOTA-FISCAL|1", "A|4.00|NFe123", false},
        {"NFE|1", "A|4.00|NFe123", false},          {"NOTA FISCAL|1", "A|4.0|NFe123", false},
        {"NOTA FISCAL|1", "A|5.00|NFe123", false},  {"NOTA FISCAL|1", "A|", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.cabecalho) + " / " + c.chave);
        TNFe n;
        EXPECT_EQ(LerLinhas(n, {c.cabecalho, c.chave}), c.aceito);
        EXPECT_EQ(n.infNFe.ID, c.aceito ? "NFe123" : "");
    }

    TNFe n;
    ASSERT_TRUE(LerLinhas(n, {"NOTA FISCAL|1", "A|1.10|NFe9"}));
    EXPECT_DOUBLE_EQ(n.infNFe.Versao(), 1.1);
    EXPECT_FALSE(LerLinhas(n, {}));
    EXPECT_FALSE(LerLinhas(n, {"NOTA FISCAL|1"})); // header only
}

TEST_F(NFeRTXTTest, RecordRules) {
    struct Caso {
        const char* nome;
        const char* versao;
        QStringList registros;
        std::function<void(TNFe&)> verificar;
    };
    const Caso casos[] = {
        {"names in any letter case", "4.00", {"c02a|11144477735"},
         [](TNFe& n) { EXPECT_EQ(n.Emit.CNPJCPF, "11144477735"); }},
        {"C02 then C02A keeps the CNPJ", "4.00", {"C|Loja", "C02|11222333000181", "C02a|11144477735"},
         [](TNFe& n) { EXPECT_EQ(n.Emit.CNPJCPF, "11222333000181"); }},
        {"E02 then E03 gives the CPF", "4.00", {"E02|11222333000181", "E03|11144477735"},
         [](TNFe& n) { EXPECT_EQ(n.Dest.CNPJCPF, "11144477735"); }},
        {"C05 with empty cPais is Brazil", "4.00", {"C05|Rua A|1||Centro|3550308|Sao Paulo|SP|01001000||ARGENTINA|"},
         [](TNFe& n) {
             EXPECT_EQ(n.Emit.EnderEmit.cPais, 1058);
             EXPECT_EQ(n.Emit.EnderEmit.xPais, "BRASIL");
             EXPECT_EQ(n.Emit.EnderEmit.CEP, 1001000);
         }},
        {"items by H, fields by position, short records", "4.00",
         {"H|1|", "I|001", "H|7|Obs", "I|002|SEM GTIN|Caneta|96081000|||||||UN|1,5|2.0000000000|3.00"},
         [](TNFe& n) {
             ASSERT_EQ(n.Det.Count(), 2);
             EXPECT_EQ(n.Det[0].Prod.cProd, "001");
             EXPECT_EQ(n.Det[0].Prod.xProd, "");
             EXPECT_EQ(double(n.Det[0].Prod.vProd), 0.0);
             EXPECT_EQ(n.Det[1].Prod.nItem, 2);
             EXPECT_EQ(n.Det[1].infAdProd, "Obs");
             EXPECT_EQ(n.Det[1].Prod.xProd, "Caneta");
             EXPECT_DOUBLE_EQ(double(n.Det[1].Prod.qCom), 1.5);
             EXPECT_DOUBLE_EQ(n.Det[1].Prod.vUnCom, 2.0);
         }},
        {"Q05 then Q07 keeps vPIS (4.00)", "4.00", {"H|1|", "Q05|99|3.00", "Q07|100.00|1.0000|"},
         [](TNFe& n) {
             EXPECT_EQ(double(n.Det[0].Imposto.PIS.vPIS), 3.0);
             EXPECT_EQ(double(n.Det[0].Imposto.PIS.vBC), 100.0);
         }},
        {"Q05 then Q07 keeps vPIS (2.00)", "2.00", {"H|1|", "Q05|99|3.00", "Q07|100.00|1.0000"},
         [](TNFe& n) { EXPECT_EQ(double(n.Det[0].Imposto.PIS.vPIS), 3.0); }},
        {"O07 vIPI then O10 with empty vIPI", "4.00", {"H|1|", "O07|50|10.00", "O10|100.00|10.0000|"},
         [](TNFe& n) {
             EXPECT_EQ(n.Det[0].Imposto.IPI.CST, ipi50);
             EXPECT_EQ(double(n.Det[0].Imposto.IPI.vIPI), 10.0);
             EXPECT_EQ(double(n.Det[0].Imposto.IPI.pIPI), 10.0);
         }},
        {"CST refinement of N10a and N10b", "4.00", {"H|1|", "N10a|0|10", "H|2|", "N10b|0|41", "H|3|", "N10a|0|00"},
         [](TNFe& n) {
             EXPECT_EQ(n.Det[0].Imposto.ICMS.CST, cstPart10);
             EXPECT_EQ(n.Det[1].Imposto.ICMS.CST, cstRep41);
             EXPECT_EQ(n.Det[2].Imposto.ICMS.CST, cst00);
         }},
        {"4.00 reads indPag from YA", "4.00", {"YA|1|01|10.00"},
         [](TNFe& n) {
             ASSERT_EQ(n.pag.Count(), 1);
             EXPECT_EQ(n.pag[0].indPag, ipPrazo);
             EXPECT_EQ(n.pag[0].tPag, fpDinheiro);
             EXPECT_EQ(n.Ide.indPag, ipVista);
         }},
        {"3.10 reads indPag from B", "3.10", {"B|35|1|VENDA|1|55", "YA|01|10.00"},
         [](TNFe& n) {
             EXPECT_EQ(n.Ide.indPag, ipPrazo);
             EXPECT_EQ(n.Ide.modelo, 55);
             ASSERT_EQ(n.pag.Count(), 1);
             EXPECT_EQ(n.pag[0].indPag, ipNenhum);
         }},
        {"2.00 dates and time", "2.00", {"B|35|1|VENDA|0|55|1|7|2019-03-05|2019-03-06|08:30:00"},
         [](TNFe& n) {
             EXPECT_EQ(n.Ide.dEmi, rtl::EncodeDate(2019, 3, 5));
             EXPECT_EQ(n.Ide.dSaiEnt, rtl::EncodeDate(2019, 3, 6));
             EXPECT_DOUBLE_EQ(n.Ide.hSaiEnt, rtl::EncodeTime(8, 30, 0, 0));
             EXPECT_EQ(n.Ide.nNF, 7);
         }},
        {"3.10 date-times, offset ignored", "3.10", {"B|35|1|VENDA|0|55|1|7|2019-03-05T10:20:30-03:00|"},
         [](TNFe& n) { EXPECT_DOUBLE_EQ(n.Ide.dEmi, kEmissao); }},
        {"weapon serial numbers stay text", "4.00", {"H|1|", "L|0|AB0012|CN-77|Pistola"},
         [](TNFe& n) {
             ASSERT_EQ(n.Det[0].Prod.arma.Count(), 1);
             EXPECT_EQ(n.Det[0].Prod.arma[0].nSerie, "AB0012");
             EXPECT_EQ(n.Det[0].Prod.arma[0].nCano, "CN-77");
             EXPECT_EQ(n.Det[0].Prod.arma[0].descr, "Pistola");
         }},
        {"ISSQN codes and empty numbers", "4.00", {"H|1|", "U|100.00|5.0000|5.00|3550308|14.01||||||1|||||2"},
         [](TNFe& n) {
             const TISSQN& s = n.Det[0].Imposto.ISSQN;
             EXPECT_EQ(s.cMun, 0);
             EXPECT_EQ(s.cPais, 0);
             EXPECT_EQ(s.indISS, iiExigivel);
             EXPECT_EQ(s.indIncentivo, iiNao);
             EXPECT_EQ(s.cListServ, "14.01");
         }},
        {"repeated groups and the entries they complete", "4.00",
         {"H|1|", "I18|123|2019-03-01|Santos|SP|2019-03-02|1", "I25|1|1|FAB", "I25|2|1|FAB", "X26|1|CX", "X33|L1",
          "X33|L2", "Z04|Campo|Texto &amp; mais", "ZB|Empenho|Pedido|Contrato"},
         [](TNFe& n) {
             ASSERT_EQ(n.Det[0].Prod.DI.Count(), 1);
             EXPECT_EQ(n.Det[0].Prod.DI[0].adi.Count(), 2);
             ASSERT_EQ(n.Transp.Vol.Count(), 1);
             EXPECT_EQ(n.Transp.Vol[0].Lacres.Count(), 2);
             ASSERT_EQ(n.InfAdic.obsCont.Count(), 1);
             EXPECT_EQ(n.InfAdic.obsCont[0].xTexto, "Texto & mais");
             EXPECT_EQ(n.compra.xPed, "Pedido");
             EXPECT_EQ(n.cana.safra, "");
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TNFe n;
        ASSERT_TRUE(LerLinhas(n, ArquivoTxt(c.versao, c.registros)));
        c.verificar(n);
    }
}

TEST_F(NFeRTXTTest, BadValuesAndMissingEntriesRaiseClearErrors) {
    auto mensagem = [](const char* versao, const QStringList& registros) -> QString {
        TNFe n;
        try {
            LerLinhas(n, ArquivoTxt(versao, registros));
        } catch (const ERvdDFeException& e) {
            return e.Message();
        }
        return QStringLiteral("no error");
    };
    EXPECT_EQ(mensagem("4.00", {"H|1|", "I|001|||||||||5102|UN|1|1|-10.00"}),
              QString::fromUtf8("Erro ao ler o campo vProd. Conteúdo inválido = -10.00"));
    EXPECT_EQ(mensagem("4.00", {"Y07|001|2019-1x-05|1.00"}),
              QString::fromUtf8("Erro ao ler o campo dVenc. Conteúdo inválido = 2019-1x-05"));

    struct Caso {
        QStringList registros;
        const char* anterior;
    };
    const Caso casos[] = {{{"I|001"}, "H"},
                          {{"H|1|", "I25|1|1|FAB"}, "I18"},
                          {{"H|1|", "I52|1|" + Chave() + "|1"}, "I50"},
                          {{"X33|L1"}, "X26"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.registros.join(" / ").toStdString());
        const QString m = mensagem("4.00", c.registros);
        EXPECT_TRUE(m.startsWith("Registro ")) << m.toStdString();
        EXPECT_TRUE(m.contains(QStringLiteral(" sem o registro %1 ").arg(c.anterior))) << m.toStdString();
    }
}

TEST_F(NFeRTXTTest, LoadsFilesInUtf8OrWindows1252) {
    TNFe n;
    TNFeRTXT r(n);
    QTemporaryDir dir;
    EXPECT_FALSE(r.CarregarArquivo(dir.filePath("nenhum.txt")));

    const QString texto = QString::fromUtf8("NOTA FISCAL|1\r\nA|4.00|NFe1\r\nC|Açúcar e Café Ltda|Pão\r\n");
    auto gravar = [&](const char* nome, const QByteArray& bytes) {
        QFile f(dir.filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    const QString utf8 = gravar("utf8.txt", texto.toUtf8());
    const QString ansi = gravar("ansi.txt", rvd::NativeStringToAnsi(texto));
    ASSERT_NE(QFile(utf8).size(), QFile(ansi).size());
    for (const QString& caminho : {utf8, ansi}) {
        SCOPED_TRACE(caminho.toStdString());
        TNFe doc;
        TNFeRTXT leitor(doc);
        ASSERT_TRUE(leitor.CarregarArquivo(caminho));
        EXPECT_EQ(leitor.ConteudoArquivo.size(), 3);
        ASSERT_TRUE(leitor.LerTxt());
        EXPECT_EQ(doc.Emit.xNome, QString::fromUtf8("Açúcar e Café Ltda"));
        EXPECT_EQ(doc.Emit.xFant, QString::fromUtf8("Pão"));
    }
}
