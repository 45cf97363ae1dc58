/*
 * Sets up the data a SPED screen test reads: document and event files on disk, and bill and
 * freight rows in the database. DocumentXml turns a TDoc into a complete XML, and Key derives the
 * access key from the same TDoc, so a cancellation made from Key(d) points at the document made
 * from d. SpedTest opens the station and fills in the company first; a test can then add its
 * documents and rows and call Screen. The plain structs carry defaults, so a test sets only the
 * fields that matter to it.
 */
#pragma once
// The fixture month of the fiscal book's tests: a company of MT with its accountant, January 2024,
// in the test database, and the month's NF-e, NFC-e and event files made with the NF-e writer.

#include "core/DadosU.h"
#include "fiscal/books/sped/cadSpedU.h"
#include "fiscal/core/codes/dfeConversao.h"
#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/nfe/writer/dfeNFeW.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/TestingMain.h"
#include "platform/win/Paths.h"
#include "tests/support/Station.h"

#include <QDir>
#include <QFile>

#include <memory>

namespace spedtest {

inline std::string S(const QString& s) { return s.toStdString(); }

// The same number stands with punctuation in SetUp and as digits in CancellationXml; the three
// have to change together.
constexpr const char* kCnpj = "12345678000195";     // the company
constexpr const char* kSupplier = "99888777000166"; // another issuer
constexpr const char* kFolder = "c:\\rivurudi\\mirav\\nfe\\202401";

inline rtl::TDateTime At(int year, int month, int day, int hour = 10, int minute = 0)
{
    return rtl::EncodeDate(year, month, day) + rtl::EncodeTime(hour, minute, 0, 0);
}

// One item of a document.
struct TItem {
    QString code = QStringLiteral("101");
    double qty = 1;
    double price = 10;
    QString cfop = QStringLiteral("5102");
    nfe::TDetCollectionItem* made = nullptr;
};

// What makes one document differ from the others of the month.
struct TDoc {
    int model = 55;
    int number = 1;
    int serie = 1;
    rtl::TDateTime issued = At(2024, 1, 10);
    int status = 100;
    QString issuer = QString::fromLatin1(kCnpj);
    QString recipient = QStringLiteral("11222333000181");
    QString natOp = QStringLiteral("VENDA DE MERCADORIA");
    bool simples = false;
    std::vector<TItem> items{TItem{}};
};

inline QString Key(const TDoc& d)
{
    // Two documents with the same issuer, model, series, number and month get the same key;
    // status, recipient and items play no part. Number 7 gives the code 10000007, which ide.cNF
    // repeats.
    return dfe::BuildAccessKey(51, d.issued, d.issuer, d.serie, d.number, 1, 10000000 + d.number, d.model);
}

// The authorised (or other status) document as the fiscal store keeps it: nfeProc with protNFe.
inline QByteArray DocumentXml(const TDoc& d)
{
    using namespace dfe;
    using namespace nfe;
    nfe::TNFe n;
    n.infNFe.SetVersao(4.00);
    const QString key = Key(d);
    n.infNFe.ID = QStringLiteral("NFe") + key;
    nfe::TIde& ide = n.Ide;
    ide.cUF = 51;
    ide.cNF = 10000000 + d.number;
    ide.natOp = d.natOp;
    ide.modelo = d.model;
    ide.serie = d.serie;
    ide.nNF = d.number;
    ide.dEmi = d.issued;
    ide.tpNF = tnSaida;
    ide.cMunFG = 5103403;
    ide.tpImp = d.model == 65 ? tiNFCe : tiRetrato;
    ide.indFinal = cfConsumidorFinal;
    ide.indPres = pcPresencial;
    ide.verProc = QStringLiteral("Mirav 1.0");
    // Only the CNPJ follows d.issuer; the name, address and IE stay the same for another issuer
    // such as kSupplier.
    n.Emit.CNPJCPF = d.issuer;
    n.Emit.xNome = QStringLiteral("MERCEARIA SÃO JOÃO LTDA");
    n.Emit.EnderEmit.xLgr = QStringLiteral("Rua A");
    n.Emit.EnderEmit.nro = QStringLiteral("100");
    n.Emit.EnderEmit.xBairro = QStringLiteral("Centro");
    n.Emit.EnderEmit.cMun = 5103403;
    n.Emit.EnderEmit.xMun = QStringLiteral("Cuiaba");
    n.Emit.EnderEmit.UF = QStringLiteral("MT");
    n.Emit.EnderEmit.CEP = 78005000;
    n.Emit.IE = QStringLiteral("131234567");
    n.Emit.CRT = d.simples ? crtSimplesNacional : crtRegimeNormal;
    // An empty recipient leaves Dest untouched, for a sale to an unnamed consumer.
    if (!d.recipient.isEmpty()) {
        n.Dest.CNPJCPF = d.recipient;
        n.Dest.xNome = QStringLiteral("Cliente");
        n.Dest.EnderDest.xLgr = QStringLiteral("Rua B");
        n.Dest.EnderDest.nro = QStringLiteral("1");
        n.Dest.EnderDest.xBairro = QStringLiteral("Vila");
        n.Dest.EnderDest.cMun = 5103403;
        n.Dest.EnderDest.xMun = QStringLiteral("Cuiaba");
        n.Dest.EnderDest.UF = QStringLiteral("MT");
        n.Dest.indIEDest = inNaoContribuinte;
    }
    rtl::Currency total;
    for (const TItem& it : d.items) {
        nfe::TDetCollectionItem& det = n.Det.New();
        nfe::TProd& p = det.Prod;
        p.nItem = n.Det.Count();
        p.cProd = it.code;
        p.cEAN = QStringLiteral("SEM GTIN");
        p.xProd = QStringLiteral("Produto ") + it.code;
        p.NCM = QStringLiteral("22030000");
        p.CFOP = it.cfop;
        p.uCom = QStringLiteral("UN");
        p.qCom = it.qty;
        p.vUnCom = it.price;
        // Rounded for each item before it is summed, so the total equals the sum of the item
        // values: 3 x 3.333 gives 10.00, and two such items 20.00.
        p.vProd = rtl::RoundCents(rtl::Currency(it.qty * it.price));
        p.cEANTrib = QStringLiteral("SEM GTIN");
        p.uTrib = QStringLiteral("UN");
        p.qTrib = it.qty;
        p.vUnTrib = it.price;
        p.IndTot = itSomaTotalNFe;
        // The tax group has to fit the CRT set above: Simples Nacional takes a CSOSN and gets no
        // base or rate here, the normal regime a CST with 17 percent, or 1.70 on 10.00.
        if (d.simples) {
            det.Imposto.ICMS.CSOSN = csosn102;
        } else {
            det.Imposto.ICMS.CST = cst00;
            det.Imposto.ICMS.vBC = p.vProd;
            det.Imposto.ICMS.pICMS = 17;
            det.Imposto.ICMS.vICMS = rtl::RoundCents(p.vProd * rtl::Currency(0.17));
        }
        det.Imposto.PIS.CST = pis99;
        det.Imposto.COFINS.CST = cof99;
        total += p.vProd;
    }
    // No freight, discount or other charge is set, so products, note and payment share one total.
    n.Total.ICMSTot.vProd = total;
    n.Total.ICMSTot.vNF = total;
    n.Transp.modFrete = mfSemFrete;
    nfe::TpagCollectionItem& pag = n.pag.New();
    pag.tPag = fpDinheiro;
    pag.vPag = total;
    n.signature.DigestValue = QStringLiteral("ZGlnZXN0");
    n.signature.SignatureValue = QStringLiteral("c2lnbmF0dXJl");
    n.signature.X509Certificate = QStringLiteral("Y2VydA==");
    nfe::TNFeW w(n);
    w.Opcoes().GerarTagAssinatura = taSempre;
    w.GerarXml();
    QString body = w.Gerador().ArquivoFormatoXML;
    // The body is nested inside nfeProc, and XML allows a declaration only at the very start of a
    // document; +2 steps over the ?>.
    if (body.startsWith(QStringLiteral("<?xml"))) body = body.mid(body.indexOf(QStringLiteral("?>")) + 2);
    // Only the key and cStat vary: the protocol number, date and reason text are the same for each
    // document, so a test of another status must rest on cStat. CancellationXml quotes the same
    // nProt.
    const QString prot =
        QStringLiteral("<protNFe versao=\"4.00\"><infProt><tpAmb>1</tpAmb><verAplic>MT_1.0</verAplic><chNFe>") + key +
        QStringLiteral("</chNFe><dhRecbto>2024-01-31T10:00:00-04:00</dhRecbto><nProt>151240000000001</nProt>"
                       "<digVal>ZGlnZXN0</digVal><cStat>") +
        QString::number(d.status) +
        QStringLiteral("</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>");
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
                           "xmlns=\"http://www.portalfiscal.inf.br/nfe\">") +
            body + prot + QStringLiteral("</nfeProc>"))
        .toUtf8();
}

// A cancellation event of the key, laid out as the authority returns it.
inline QByteArray CancellationXml(const QString& key, const QString& description = QStringLiteral("Cancelamento"))
{
    // The key stands three times: inside the Id, between 110111 and 01, and in the chNFe of both
    // the event and its return. Both parts have an infEvento, and the cStat 135 belongs to the one
    // in retEvento.
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<procEventoNFe versao=\"1.00\" "
                           "xmlns=\"http://www.portalfiscal.inf.br/nfe\">\n  <evento versao=\"1.00\">\n    "
                           "<infEvento Id=\"ID110111") +
            key +
            QStringLiteral(
                "01\">\n      <cOrgao>51</cOrgao>\n      <tpAmb>1</tpAmb>\n      <CNPJ>12345678000195</CNPJ>\n"
                "      <chNFe>") +
            key +
            QStringLiteral("</chNFe>\n      <tpEvento>110111</tpEvento>\n      <detEvento versao=\"1.00\">\n"
                           "        <descEvento>") +
            description +
            QStringLiteral("</descEvento>\n        <nProt>151240000000001</nProt>\n        <xJust>Erro de digitacao "
                           "no pedido</xJust>\n      </detEvento>\n    </infEvento>\n  </evento>\n  <retEvento "
                           "versao=\"1.00\">\n    <infEvento>\n      <cStat>135</cStat>\n      <xMotivo>Evento "
                           "registrado</xMotivo>\n      <chNFe>") +
            key + QStringLiteral("</chNFe>\n    </infEvento>\n  </retEvento>\n</procEventoNFe>\n"))
        .toUtf8();
}

inline void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // A failed ASSERT leaves WriteFile alone, not the test that called it, and it needs a function
    // returning void.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << S(path);
    f.write(bytes);
}

// A missing file and an empty one both come back as an empty array.
inline QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A utility bill as the bills screen stores it.
struct TBillRow {
    int code = 1;
    int type = 0; // 0 energy ... 4 communication
    QDate day = QDate(2024, 1, 15);
    int supplier = 10;
    // 18 percent of 100 would be 18, while icms is 17.5, so a figure copied from the row can be
    // told from a recomputed one.
    double total = 100, discount = 0, base = 100, icms = 17.5, rate = 18, pis = 0.65, cofins = 3;
    QString connection = "2", voltage = "07", number = "4521";
};

// A freight document recorded with a note.
struct TFreightRow {
    int code = 1;
    QDate day = QDate(2024, 1, 12);
    int carrier = 14;
    int cfop = 6352;
    QString cst = "40", origin = "BRASIL";
    // 30 is 12 percent of 250. Freight writes the rate 12 as a constant, so a row with another
    // base needs an icms to match.
    double value = 250, base = 250, icms = 30;
};

// The station with the company of MT and the screen made on it.
class SpedTest : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        st.WriteConfig();
        st.Open();
        dadosF->CompanyCode = 1;
        st.Exec(QString::fromUtf8(
                    "UPDATE EMPRESA SET CNPJ = ?, RAZAO_SOCIAL = 'MERCEARIA SÃO JOÃO LTDA', FANTASIA = 'SÃO JOÃO', "
                    "EMAIL = 'loja@saojoao.test', IE = '131234567', CIDADE = 'CUIABÁ', ESTADO = 'MT', "
                    "ENDERECO = 'RUA DAS FLORES', NR = '100', COMPLEMENTO = 'SALA 2', BAIRRO = 'CENTRO', "
                    "CEP = '78005000', TELEFONE = '6533334444', CELULAR = '', "
                    "EMPRESA_CONT_EMAIL = 'contador@escritorio.test', EMPRESA_BO_ESTOQUE_FISCAL = 'N' "
                    "WHERE COD_EMPRESA = 1"),
                {QStringLiteral("12.345.678/0001-95")});
        // Closed first so that the company row is not kept as it was before the UPDATE.
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
        folder = win::MapPath(QString::fromLatin1(kFolder));
    }
    void TearDown() override
    {
        // The screen goes before the base class cleans up, while what it works on is still there.
        form.reset();
        vcltest::TScreenTest::TearDown();
    }

    // The screen shown on 15/02/2024, so that its defaults are January 2024.
    TcadSpedF& Screen()
    {
        form = std::make_unique<TcadSpedF>();
        cadSpedF = form.get();
        // Has to be in place before ShowForm, so that the screen finds this date when it is shown.
        form->Today = [] { return rtl::EncodeDate(2024, 2, 15); };
        vcltest::ShowForm(form.get());
        return *form;
    }

    void Document(const QString& name, const TDoc& d) { WriteFile(folder + "/" + name, DocumentXml(d)); }

    int Count(const QString& table) { return st.Value("SELECT COUNT(*) FROM " + table).toInt(); }

    void Bill(const TBillRow& b)
    {
        // Indexed by type, so b.type must lie between 0 and 4; types 3 and 4 share a CFOP.
        static const char* const cfops[] = {"1.253", "1.949", "1.556", "1.303", "1.303"};
        // The values follow the order of the question marks, not of the struct: discount comes
        // before total. The number is turned into an integer, so text that is no number is stored
        // as 0.
        st.Exec("INSERT INTO CAD_ENERGIA (ENERGIA_CODIGO, COD_CLIENTE, COD_CFOP, ENERGIA_DATA, ENERGIA_CST, "
                "ENERGIA_SITUACAO, ENERGIA_EMITENTE, ENERGIA_CLASSE, ENERGIA_TPLIGACAO, ENERGIA_GRUPOTENSAO, "
                "ENERGIA_DOCUMENTO, ENERGIA_VLCONSUMIDO, ENERGIA_VLDESCONTO, ENERGIA_VLDOCUMENTO, ENERGIA_BCICMS, "
                "ENERGIA_VLICMS, ENERGIA_PCICMS, ENERGIA_BCICMSST, ENERGIA_VLICMSST, ENERGIA_VLPIS, ENERGIA_VLCOFINS, "
                "ENERGIA_TIPO) VALUES (?, ?, ?, ?, '090', '00', '1', '01', ?, ?, ?, 0, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?)",
                {b.code, b.supplier, QString(cfops[b.type]), b.day, b.connection, b.voltage, b.number.toInt(),
                 b.discount, b.total, b.base, b.icms, b.rate, b.pis, b.cofins, b.type});
    }
    void Freight(const TFreightRow& f)
    {
        // The prefix of 32 digits plus the code padded to 12 makes the 44 of an access key; it
        // carries 2401, the CNPJ of kSupplier and model 57. Code 1 gives document 801 and a key
        // ending in 000000000001. Each row belongs to note 1.
        st.Exec("INSERT INTO CAD_FRETE (FRETE_CODIGO, NOTA_FISCAL, FRETE_OPERACAO, FRETE_TIPOEMI, COD_CLIENTE, "
                "FRETE_MODELO, FRETE_SITUACAO, FRETE_SERIE, FRETE_DOCUMENTO, FRETE_CHAVE, FRETE_DATA, FRETE_VALOR, "
                "FRETE_TIPOFRETE, FRETE_BCICMS, FRETE_PCICMS, FRETE_VLICMS, FRETE_ORIGEM, FRETE_CST, FRETE_CFOP) "
                "VALUES (?, 1, '0', '1', ?, '57', '00', '1', ?, ?, ?, ?, '0', ?, 12, ?, ?, ?, ?)",
                {f.code, f.carrier, 800 + f.code,
                 QString("51240199888777000166570010000008%1").arg(f.code, 12, 10, QChar('0')), f.day, f.value, f.base,
                 f.icms, f.origin, f.cst, f.cfop});
    }

    TStation st;
    QString folder;
    std::unique_ptr<TcadSpedF> form;
};

} // namespace spedtest
