/*
 * Builds CT-e and MDF-e models from fixed rows and gives the tests tools to check and keep their
 * XML. Cte and Mdfe fill an entry structure, pass it to MontaCte or MontaMdfe and finish with
 * CompletaChave; the other document builders start from these two and change fields on the
 * finished model. A change to a field that is part of the key has to be followed by CompletaChave
 * again, or the Id no longer matches the document. SchemaErrors hands text to the external xmllint
 * program, while Guardar files it under the name of the running test. The folders come from macros
 * set by the build.
 */
#pragma once
// The CT-e and MDF-e of the tests: built by the sale's builder from fixture rows, with their keys,
// and the independent checks (xmllint against the published schemas) and the kept outputs.

#include "fiscal/cte_mdfe/CteMdfeBuild.h"
#include "fiscal/cte_mdfe/CteMdfeXml.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace ctetest {

using namespace CteMdfe;

// The macro has to expand to a string literal, because it is joined to the slash at compile time.
// The result has no trailing separator.
inline QString SchemaDir(const QString& kind) { return QStringLiteral(MIRAV_CTE_MDFE_SCHEMA_DIR "/") + kind; }

// A fixed moment with a fixed offset of -10800 seconds, that is UTC-03:00, so keys and XML do not
// depend on the clock or time zone of the machine.
inline QDateTime Emissao() { return QDateTime(QDate(2026, 12, 17), QTime(10, 30, 0), QTimeZone(-3 * 3600)); }

// The values keep the form of a register: masks in CNPJ and CEP, and a description after the code
// in CRT. The tests expect the bare digits 11222333000181 in what is built from this row.
inline TRow Empresa()
{
    return {{"CNPJ", "11.222.333/0001-81"},
            {"IE", "283365623"},
            {"RAZAO_SOCIAL", "TRANSPORTES SUL LTDA"},
            {"FANTASIA", "SUL"},
            {"ENDERECO", "RUA A"},
            {"NR", "10"},
            {"BAIRRO", "CENTRO"},
            {"EMPRESA_CONT_COD_IBGE", "5002704"},
            {"CIDADE", "CAMPO GRANDE"},
            {"CEP", "79.000-000"},
            {"ESTADO", "MS"},
            {"TELEFONE", "6733334444"},
            {"EMAIL", "sul@exemplo.com.br"},
            {"CRT", "1 - SIMPLES NACIONAL"},
            {"RNTRC", "12345678"},
            {"EMPRESA_OBSPROCON", "PROCON 151"}};
}

// The 44 digits read as state 50, year and month 2612, the issuer's CNPJ, model 55, series 001 and
// number 7. The CT-e cites this key as its cargo document and the MDF-e as its unloaded one.
inline QString ChaveNFe() { return QStringLiteral("50261211222333000181550010000000071000000079"); }

// A road CT-e of a fixture sale: sender and recipient from the customer register.
inline TCTe Cte(int numero = 7, int modelo = 57)
{
    TCteEntrada in;
    // Coded fields are written as code, dash and description, with and without spaces around the
    // dash ("0 - NORMAL", "01-KG"), so the builder has to accept both spellings.
    in.cte = {{"CTE_MODELO", QString::number(modelo)},
              {"COD_CFOP", "5.353"},
              {"CTE_FORPAG", "1 - À PAGAR"},
              {"CTE_TPCTE", "0 - CT-E NORMAL"},
              {"CTE_MODTRANSP", "01 - RODOVIÁRIO"},
              {"CTE_TPSERV", "0 - NORMAL"},
              {"CTE_TOMA03", "3-DESTINATÁRIO"},
              {"CTE_RETIRA", "NÃO"},
              {"COD_IBGE_ORIGEM", "5002704"},
              {"COD_IBGE_DESTINO", "3550308"},
              {"CTE_VPREST", "100"},
              {"CTE_VREC", "100"},
              {"CTE_VCARGA", "5000"},
              {"CTE_CUNID", "01-KG"},
              {"CTE_TPMED", "PESO BRUTO"},
              {"CTE_QCARGA", "1200.5"},
              {"CTE_PROD_PREDOMINANTE", "SOJA EM GRÃOS"},
              {"CTE_CHAVE_REF1", ChaveNFe()}};
    in.empresa = Empresa();
    // The sender is a company with a 14-digit CNPJ, a state registration and an empty street
    // number. The customer below has an 11-digit CPF and no registration or phone, so both kinds
    // of party go through MontaCte.
    in.remetente = {{"CPF_CNPJ", "22333444000181"},
                    {"RG_IE", "123456789"},
                    {"NOME_RAZAO", "REMETENTE AGRÍCOLA SA"},
                    {"TELEFONE_RESIDENCIAL", "6732221111"},
                    {"ENDERECO_RESIDENCIAL", "RODOVIA BR 163"},
                    {"NR_RESIDENCIAL", ""},
                    {"BAIRRO_NOME", "ZONA RURAL"},
                    {"COD_IBGE", "5002704"},
                    {"NOME_MUNICIPIO", "CAMPO GRANDE"},
                    {"UF", "MS"},
                    {"CEP_RESIDENCIAL", "79.100-000"},
                    {"COD_PAIS", "1058"},
                    {"NOME_PAIS", "BRASIL"}};
    in.cliente = {{"CPF_CNPJ", "52998224725"},
                  {"NOME_RAZAO", "JOSÉ DA SILVA"},
                  {"ENDERECO_RESIDENCIAL", "AVENIDA PAULISTA"},
                  {"NR_RESIDENCIAL", "1000"},
                  {"BAIRRO_NOME", "BELA VISTA"},
                  {"COD_IBGE", "3550308"},
                  {"NOME_MUNICIPIO", "SÃO PAULO"},
                  {"UF", "SP"},
                  {"CEP_RESIDENCIAL", "01310-100"},
                  {"COD_PAIS", "1058"}};
    in.natureza = QStringLiteral("PRESTAÇÃO DE SERVIÇO DE TRANSPORTE");
    in.origemNome = QStringLiteral("CAMPO GRANDE");
    in.origemUf = QStringLiteral("MS");
    in.destinoNome = QStringLiteral("SÃO PAULO");
    in.destinoUf = QStringLiteral("SP");
    in.motoristaNome = QStringLiteral("JOÃO");
    in.motoristaCpf = QStringLiteral("123.456.789-09");
    in.numero = numero;
    in.serie = 1;
    in.dhEmi = Emissao();
    in.versaoSistema = QStringLiteral("Mirav 1.0");
    // This number is part of the access key. Fixing it gives the same key in each run, and the
    // tests write out keys containing 12345678.
    in.cCT = 12345678;
    TCTe cte = MontaCte(in);
    // Comes after the build because the key is put together from model fields such as the issue
    // date, series and number.
    CompletaChave(cte);
    return cte;
}

// The same sale as an other-services CT-e (model 67): passenger transport for the customer.
inline TCTe CteOS(int numero = 8)
{
    // The model goes in through the row, not as a later change, so that MontaCte already builds
    // the document as model 67.
    TCTe cte = Cte(numero, 67);
    // Replaces the normal service that the shared row asks for.
    cte.ide.tpServ = TTpServ::TransportePessoas;
    cte.infCTeNorm.proPred = QStringLiteral("FRETAMENTO EVENTUAL");
    CompletaChave(cte);
    return cte;
}

inline TMDFe Mdfe(int numero = 3)
{
    TMdfeEntrada in;
    in.mdfe = {
        {"MDFE_MODELO", "58"}, {"MDFE_TOT_CUNID", "01 - KG"}, {"MDFE_TOT_VCARGA", "9000"}, {"MDFE_TOT_QCARGA", "1500"}};
    in.empresa = Empresa();
    in.tracao = {{"VEIC_CODINTERNO", "T1"},
                 {"VEIC_PLACA", "ABC-1234"},
                 {"VEIC_RENAVAM", "123456789"},
                 {"VEIC_TARA_KG", "7000"},
                 {"VEIC_CAPACIDADE_KG", "20000"},
                 {"VEIC_CAPACIDADE_M3", "80"},
                 {"VEIC_TP_RODADO", "CAVALO MECÂNICO"},
                 {"VEIC_TP_CARROCERIA", "FECHADA / BAÚ"},
                 {"UF", "MS"}};
    // The outer braces are the list, the next ones a single trailer row and the innermost its name
    // and value pairs. MdfeRodoCompleto relies on this trailer being there at index 0.
    in.reboques = {{{"VEIC_PLACA", "XYZ-9876"},
                    {"VEIC_TARA_KG", "5000"},
                    {"VEIC_CAPACIDADE_KG", "30000"},
                    {"VEIC_TP_CARROCERIA", "ABERTA"},
                    {"UF", "MS"}}};
    in.carregamentoCodigo = QStringLiteral("5002704");
    in.carregamentoNome = QStringLiteral("CAMPO GRANDE");
    in.carregamentoUf = QStringLiteral("MS");
    // One unloading place with one NF-e. The functions below add their manifest key to this same
    // first municipality.
    in.descarga[0] = {3550308, QStringLiteral("SÃO PAULO"), QStringLiteral("SP"), ChaveNFe()};
    in.motoristaNome = QStringLiteral("JOÃO DA SILVA");
    in.motoristaCpf = QStringLiteral("529.982.247-25");
    in.numero = numero;
    in.serie = 1;
    in.dhEmi = Emissao();
    in.versaoSistema = QStringLiteral("Mirav 1.0");
    in.cMDF = 87654321;
    in.infCpl = QStringLiteral("CARGA SECA");
    TMDFe m = MontaMdfe(in);
    // The route from MS to SP crosses PR. The route and the final state are set on the model after
    // the build, and the key is completed after them.
    m.ide.infPercurso << QStringLiteral("PR");
    m.ide.UFFim = QStringLiteral("SP");
    CompletaChave(m);
    return m;
}

// The road manifest with what the sale does not give: toll vouchers, the vehicles' owners, a
// transported manifest and its count.
inline TMDFe MdfeRodoCompleto()
{
    TMDFe m = Mdfe();
    TValePed& v = m.rodo.infANTT.valePed;
    // The members are given by position. The first voucher has its payer in the second place and
    // the other has it in the third, as a CPF, with the last field left empty, so both payer forms
    // are written.
    v.disp.push_back({QStringLiteral("11222333000181"), QStringLiteral("22333444000181"), QString(),
                      QStringLiteral("0001234567"), rtl::Currency(45.9), QStringLiteral("01")});
    v.disp.push_back({QStringLiteral("33444555000181"), QString(), QStringLiteral("52998224725"), QStringLiteral("77"),
                      rtl::Currency(12), QString()});
    v.categCombVeic = QStringLiteral("02");
    m.rodo.veicReboque[0].prop = {QStringLiteral("52998224725"), QStringLiteral("87654321"),
                                  QStringLiteral("PEDRO DONO"),  QStringLiteral("ISENTO"),
                                  QStringLiteral("MS"),          1};
    // This key is for manifest number 2, while Mdfe() defaults to number 3, so the document does
    // not cite itself.
    m.infMunDescarga[0].chMDFe << QStringLiteral("50261211222333000181580010000000021876543215");
    // Set by hand to match the single key added above; a second key would need 2 here.
    m.tot.qMDFe = 1;
    TMdfeSeg seg;
    seg.respSeg = 2;
    seg.CNPJCPF = QStringLiteral("22333444000181");
    seg.xSeg = QStringLiteral("SEGURADORA BRASIL");
    seg.CNPJ = QStringLiteral("33444555000181");
    seg.nApol = QStringLiteral("APOLICE-778");
    seg.nAver << QStringLiteral("AVERB-1");
    m.seg.push_back(seg);
    return m;
}

// A waterway manifest with its vessel and terminals.
inline TMDFe MdfeAquaviario()
{
    TMDFe m = Mdfe();
    // Switches the manifest to waterway. The road data from Mdfe() stays in the model beside the
    // group filled below.
    m.ide.modal = 3;
    TMdfeAquav& a = m.aquav;
    a.irin = QStringLiteral("PP1234");
    a.tpEmb = QStringLiteral("02");
    a.cEmbar = QStringLiteral("EMB01");
    a.xEmbar = QStringLiteral("BALSA RIO PARAGUAI");
    a.nViag = QStringLiteral("15");
    a.cPrtEmb = QStringLiteral("BRCOR");
    a.cPrtDest = QStringLiteral("BRSSZ");
    a.infTermCarreg = {{QStringLiteral("T001"), QStringLiteral("TERMINAL CORUMBÁ")}};
    // Two terminals here against one for loading, so a repeated element is written as well.
    a.infTermDescarreg = {{QStringLiteral("T900"), QStringLiteral("TERMINAL SANTOS")},
                          {QStringLiteral("T901"), QStringLiteral("TERMINAL GUARUJÁ")}};
    m.infMunDescarga[0].chMDFe << QStringLiteral("50261211222333000181580010000000021876543215");
    m.tot.qMDFe = 1;
    CompletaChave(m);
    return m;
}

// "" when xmllint accepts the text against the schema file; its complaint otherwise.
inline QString SchemaErrors(const QString& xml, const QString& xsd)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("doc.xml")));
    if (!f.open(QIODevice::WriteOnly)) return QStringLiteral("cannot write");
    f.write(xml.toUtf8());
    // Closing flushes the text to disk before xmllint opens the file by name.
    f.close();
    QProcess p;
    // With --nonet xmllint fetches nothing from the network, so whatever the schema includes has
    // to be found locally.
    p.start(QStringLiteral("xmllint"),
            {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--schema"), xsd, f.fileName()});
    // Also false when xmllint cannot be started, so a machine without the program gets a message
    // here and not an empty result.
    if (!p.waitForFinished(60000)) return QStringLiteral("xmllint did not finish");
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return QString::fromUtf8(p.readAllStandardError());
    return QString();
}

// The modal element of a document, with the namespace it inherits, for its own schema.
inline QString Modal(const QString& xml, const QString& modal, const QString& ns)
{
    // The insertion point is just after the tag name: for "rodo" it is position 5, which gives
    // <rodo xmlns="...">. The element therefore has to begin with its plain name, without a
    // prefix.
    QString g = GrupoXml(xml, modal);
    return g.insert(1 + modal.size(), QStringLiteral(" xmlns=\"") + ns + QLatin1Char('"'));
}

// Keeps a document under <build>/test-output/fiscal/<suite.test>/.
inline QString Guardar(const QString& nome, const QString& xml)
{
    // Google Test gives a null pointer here outside a running test, so call this only from within
    // one.
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString pasta = QStringLiteral(MIRAV_TEST_OUTPUT_PADRAO "/fiscal/") +
                          QString::fromUtf8(t->test_suite_name()) + QLatin1Char('.') + QString::fromUtf8(t->name());
    QDir().mkpath(pasta);
    // A second call with the same name in the same test replaces the earlier file.
    QFile f(pasta + QLatin1Char('/') + nome);
    if (f.open(QIODevice::WriteOnly)) f.write(xml.toUtf8());
    return f.fileName();
}

inline QString Golden(const QString& nome) { return QStringLiteral(MIRAV_CTE_GOLDEN_DIR "/") + nome; }

} // namespace ctetest
