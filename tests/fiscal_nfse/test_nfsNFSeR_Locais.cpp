// The SMARAPD, Giap and AssessorPublico readers: our own Giap and AssessorPublico records read
// back, the three layouts' rules as one table, and the faults they must survive.

#include "NFSeFixturesLocais.h"
#include "NFSeReaderSupport.h"
#include "fiscal/nfse/readers/nfsNFSeR.h"
#include "platform/rvd/RvdUtil.h"

#include <gtest/gtest.h>

#include <functional>

namespace nfse_locais_reader_test {
namespace {

using namespace nfse;
using namespace nfse_fixtures;
using namespace nfse_leitor_apoio;

// Gives gtest a type it can print and compare with the literals in the tables.
std::string S(const QString& s) { return s.toStdString(); }
// Amounts with the point, as the cases write them.
std::string V(Currency c)
{
    // Shows two to four decimals, so 9,75 and 9.75 both appear as "9.75" in a check and an unset
    // amount appears as "0.00".
    return S(rtl::FormatCurr(QStringLiteral("0.00##"), c).replace(QLatin1Char(','), QLatin1Char('.')));
}

// The layouts without a marker of their own are read by their method, as their callers do.
TResultado LerRpsAssessor(TNFSe& n, const QString& xml)
{
    // Builds the reader by hand and calls the layout's method directly, instead of letting Ler
    // choose a reader from the text. The note belongs to the caller; the reader just fills it
    // through the pointer.
    TNFSeR r(&n);
    r.Leitor.Arquivo = xml;
    TResultado res;
    try {
        res.ok = r.ReadRpsAssessorPublico();
    } catch (const ERvdNFSeException& e) {
        // A refusal by the reader becomes text in the result, so a table row can compare the
        // message. An exception of another kind is not caught here and fails the test.
        res.erro = e.Message();
    }
    return res;
}

// EscreverLocal fills the note e and returns its XML, which is read at once into a fresh note n.
// The checks compare n with e, or with a fixed text where the reader works the value out or stores
// it in another form.
TEST(NFSeReaderLocais, GiapRoundTrip)
{
    for (const TCasoGoldenLocal& c : kCasosGoldenLocais) {
        // The table of golden cases is shared by several layouts, and this test takes the Giap
        // ones.
        if (c.layout != TLayoutLocal::Giap) continue;
        SCOPED_TRACE(c.arquivo);
        TNFSe e;
        const TEscrita w = EscreverLocal(e, c);
        TNFSe n;
        const TResultado r = Ler(n, w.xml, TnfseProvedor::proGiap);
        ASSERT_TRUE(r.ok) << S(r.erro);
        // The layout carries a single date: the one written is the RPS date, and it comes back as
        // the note's issue date.
        EXPECT_EQ(n.DataEmissao, e.DataEmissaoRps);
        // The competence is the month and year of the issue date, so this literal follows the date
        // the fixture uses, in March 2026.
        EXPECT_EQ(S(n.Competencia), "03/2026");
        EXPECT_EQ(S(n.Numero), S(e.Numero));
        EXPECT_EQ(S(n.CodigoVerificacao), S(e.CodigoVerificacao));
        EXPECT_EQ(S(n.IdentificacaoRps.Numero), S(e.IdentificacaoRps.Numero));
        // The registration is written from Prestador and read into PrestadorServico, so the two
        // sides name different fields.
        EXPECT_EQ(S(n.PrestadorServico.IdentificacaoPrestador.InscricaoMunicipal), S(e.Prestador.InscricaoMunicipal));
        const TEndereco& p = n.PrestadorServico.Endereco;
        // The issuer's address is checked part by part against literals, which shows that street,
        // district, postal code and state each reach their own field.
        EXPECT_EQ(S(p.Endereco), "Avenida Paulista");
        EXPECT_EQ(S(p.Bairro), "Bela Vista");
        EXPECT_EQ(S(p.CEP), "01310100");
        EXPECT_EQ(S(p.UF), "SP");
        // The writer sends the name without accents, and the reader cannot restore them, so the
        // expected name loses its accents too.
        EXPECT_EQ(S(n.Tomador.RazaoSocial), S(rvd::TiraAcentos(e.Tomador.RazaoSocial)));
        EXPECT_EQ(S(n.Tomador.Endereco.Numero), S(e.Tomador.Endereco.Numero));
        // The expected city comes from the writer's own helper, so this check follows whatever
        // rule the writer uses to pick the city name.
        EXPECT_EQ(S(n.Tomador.Endereco.xMunicipio), S(TNFSeWClass::CidadeTomador(e.Tomador.Endereco)));
        // Punctuation in the taker's document is not written, hence the comparison by digits.
        EXPECT_EQ(S(n.Tomador.IdentificacaoTomador.CpfCnpj),
                  S(rvd::OnlyNumber(e.Tomador.IdentificacaoTomador.CpfCnpj)));
        const TValores& v = n.Servico.Valores;
        const TValores& ev = e.Servico.Valores;
        EXPECT_EQ(V(v.ValorServicos), V(ev.ValorServicos));
        EXPECT_EQ(V(v.ValorPis), V(ev.ValorPis));
        EXPECT_EQ(V(v.ValorCofins), V(ev.ValorCofins));
        EXPECT_EQ(V(v.ValorIr), V(ev.ValorIr));
        EXPECT_EQ(V(v.ValorCsll), V(ev.ValorCsll));
        EXPECT_EQ(V(v.ValorIssRetido), V(ev.ValorIssRetido));
        EXPECT_EQ(v.IssRetido, ev.IssRetido);
        // The rate is a floating-point number that went through text, so the comparison allows for
        // a tiny rounding difference. The amounts above are compared as formatted text instead.
        EXPECT_DOUBLE_EQ(v.Aliquota, ev.Aliquota);
        // Checked against a literal because the reader works the ISS out from the service value
        // and the rate; the Giap table shows the same with 100 at 2 giving 2.00.
        EXPECT_EQ(V(v.ValorIss), "75.00");
        EXPECT_EQ(S(n.Servico.ItemListaServico), "0107");
        EXPECT_EQ(S(n.OutrasInformacoes), S(e.OutrasInformacoes));
        // The item's data goes into the service's own fields, and the list of service lines stays
        // empty.
        EXPECT_EQ(n.Servico.ItemServico.Count(), 0);
    }
}

// Same round trip as for Giap, but read through LerRpsAssessor. Texts are expected without accents
// and amounts are compared after formatting.
TEST(NFSeReaderLocais, AssessorPublicoRoundTrip)
{
    for (const TCasoGoldenLocal& c : kCasosGoldenLocais) {
        if (c.layout != TLayoutLocal::AssessorPublico) continue;
        SCOPED_TRACE(c.arquivo);
        TNFSe e;
        const TEscrita w = EscreverLocal(e, c);
        TNFSe n;
        const TResultado r = LerRpsAssessor(n, w.xml);
        ASSERT_TRUE(r.ok) << S(r.erro);
        EXPECT_EQ(S(n.NumeroLote), S(e.NumeroLote));
        // The withheld flag comes back as written.
        EXPECT_EQ(n.Servico.Valores.IssRetido, e.Servico.Valores.IssRetido);
        const TValores& v = n.Servico.Valores;
        const TValores& ev = e.Servico.Valores;
        EXPECT_EQ(V(v.ValorDeducoes), V(ev.ValorDeducoes));
        EXPECT_EQ(V(v.ValorPis), V(ev.ValorPis));
        EXPECT_EQ(V(v.ValorCofins), V(ev.ValorCofins));
        EXPECT_EQ(V(v.ValorInss), V(ev.ValorInss));
        EXPECT_EQ(V(v.ValorIr), V(ev.ValorIr));
        EXPECT_EQ(V(v.ValorCsll), V(ev.ValorCsll));
        // The record's own issue date goes as DATAEMISSAO, which the reader's DATA is not.
        EXPECT_EQ(n.DataEmissao, 0);
        // The counts must agree before the loop starts, since it indexes both lists with the same
        // i.
        ASSERT_EQ(n.Servico.ItemServico.Count(), e.Servico.ItemServico.Count());
        for (int i = 0; i < n.Servico.ItemServico.Count(); ++i) {
            EXPECT_EQ(S(n.Servico.ItemServico[i].Descricao), S(rvd::TiraAcentos(e.Servico.ItemServico[i].Descricao)));
            EXPECT_EQ(V(n.Servico.ItemServico[i].Quantidade), V(e.Servico.ItemServico[i].Quantidade));
        }
    }
}

// One table row. The last two members have defaults, so a row that stops after its check expects
// the text to be read without an error.
struct TCasoLeitura {
    const char* nome;
    // A bare pointer that the row does not own. Where the text is built at run time, the
    // QByteArray behind it must stay alive and unchanged until the loop over the table has ended.
    const char* xml;
    // Called for every row, refused texts included. Rows that expect a refusal pass an empty
    // function, because what the note holds by then is not part of the rule.
    std::function<void(const TNFSe&)> verificar;
    const char* erro = ""; // the refusal, when the text is refused
    // False for a text that yields no note without raising an error, such as one cut off in the
    // middle.
    bool lido = true;
};

// Names the reader a table is meant for, so the three tables can share one runner.
enum class TLeitorLocal { SMARAPD, Giap, AssessorPublico };

// Runs one row: reads the text with the chosen reader, compares the refusal, then the outcome,
// then lets the row check the note. The note is new each time, so the rows do not depend on their
// order.
void Rodar(TLeitorLocal leitor, const TCasoLeitura& c)
{
    SCOPED_TRACE(c.nome);
    TNFSe n;
    // The literals hold accented messages and texts in UTF-8, so the conversion is named instead
    // of left to a default.
    const QString xml = QString::fromUtf8(c.xml);
    const TResultado r =
        leitor == TLeitorLocal::AssessorPublico
            ? LerRpsAssessor(n, xml)
            : Ler(n, xml, leitor == TLeitorLocal::SMARAPD ? TnfseProvedor::proSMARAPD : TnfseProvedor::proGiap);
    // The whole message must match, tag name and offending value included. For a row without a
    // refusal this demands an empty message.
    EXPECT_EQ(S(r.erro), c.erro);
    // For a refused text the message alone counts; ok is compared only when no refusal is
    // expected.
    if (!*c.erro) { EXPECT_EQ(r.ok, c.lido); }
    c.verificar(n);
}

// A SMARAPD answer with its letterhead; the items and the situation are the cases'.
QByteArray NotaSMARAPD(const char* situacao, const char* linha4, const char* itens)
{
    return QByteArray("<nfdok numeronfd=\"77\"><NewDataSet><NOTA_FISCAL><NumeroNota>77</NumeroNota>"
                      "<ChaveValidacao>ABC123</ChaveValidacao><DataEmissao>15/03/2026 14:30:05</DataEmissao>"
                      "<SituacaoNf>") +
           situacao +
           "</SituacaoNf><NumeroRps>123</NumeroRps>"
           "<TimbreContribuinteLinha1> Sistemas Mirav Ltda </TimbreContribuinteLinha1>"
           "<TimbreContribuinteLinha2>Rua Um, 120 - Vila Nova</TimbreContribuinteLinha2>"
           "<TimbreContribuinteLinha3>Telefone 3333 - Ribeirao Preto - SP</TimbreContribuinteLinha3>"
           "<TimbreContribuinteLinha4>" +
           linha4 +
           "</TimbreContribuinteLinha4>"
           "<ClienteCNPJCPF>98765432000198</ClienteCNPJCPF><ClienteNomeRazaoSocial>Padaria</ClienteNomeRazaoSocial>"
           "<ClienteFone>16</ClienteFone><TelefoneTomador>33334444</TelefoneTomador><ClienteCidade>Ribeirao "
           "Preto</ClienteCidade>"
           "<CodigoAtividade>0107</CodigoAtividade><Aliquota>2</Aliquota><ImpostoRetido>r</ImpostoRetido><Pis>9,75</"
           "Pis>"
           "</NOTA_FISCAL>" +
           itens + "</NewDataSet></nfdok>";
}

// Two labelled values in one line of text. The reader has to find the labels to split the line
// into the municipal registration and the CNPJ.
const char* const kLinha4 = "Inscricao Municipal : 123456 CPF/CNPJ: 11222333000181";
// The totals 100 and 50 make the sums easy to follow. One quantity uses a decimal comma and one
// price a decimal point, so both notations have to be understood.
const char* const kDoisItens =
    "<ITENS><Servico>Manutencao</Servico><Quantidade>2</Quantidade><ValorUnitario>50</ValorUnitario>"
    "<ValorTotal>100</ValorTotal><Aliquota>2</Aliquota></ITENS>"
    "<ITENS><Servico>Suporte</Servico><Quantidade>1,5</Quantidade><ValorUnitario>33.3333</ValorUnitario>"
    "<ValorTotal>50</ValorTotal><Aliquota>2</Aliquota></ITENS>";

// The texts are built first and kept in local variables, since the rows hold pointers into them.
// Several rows read the same normal note and each looks at one part of it.
TEST(NFSeReaderLocais, SMARAPDRules)
{
    const QByteArray normal = NotaSMARAPD("Normal", kLinha4, kDoisItens);
    // This text and the next differ just in the first letter of the situation, to show that the
    // comparison respects case.
    const QByteArray cancelada = NotaSMARAPD("cancelada", kLinha4, "");
    const QByteArray Cancelada = NotaSMARAPD("Cancelada", kLinha4, "");
    const QByteArray semDocumento = NotaSMARAPD("Normal", "Inscricao Municipal 123456", "");
    // An empty quantity and, in the next text, one that is a word: the first is accepted as 0, the
    // second is refused.
    const QByteArray semQuantidade =
        NotaSMARAPD("Normal", kLinha4,
                    "<ITENS><Servico>Avulso</Servico><Quantidade></Quantidade><ValorTotal>10</ValorTotal></ITENS>");
    const QByteArray quantidadeRuim =
        NotaSMARAPD("Normal", kLinha4, "<ITENS><Servico>Avulso</Servico><Quantidade>duas</Quantidade></ITENS>");
    // replace() changes the array it is called on, so it works on a copy and the normal note stays
    // intact for the rows that point to it.
    const QByteArray dataRuim = QByteArray(normal).replace("15/03/2026 14:30:05", "ontem");
    const TCasoLeitura casos[] = {
        {"the note's fields", normal.constData(),
         [](const TNFSe& n) {
             EXPECT_EQ(S(n.Numero), "77");
             EXPECT_EQ(S(n.InfID.ID), "77");
             EXPECT_EQ(S(n.CodigoVerificacao), "ABC123");
             EXPECT_EQ(n.DataEmissao, rtl::EncodeDate(2026, 3, 15) + rtl::EncodeTime(14, 30, 5, 0));
             // The answer has one date, and it fills both the issue date and the RPS date.
             EXPECT_EQ(n.DataEmissaoRps, n.DataEmissao);
             // The competence keeps the date text exactly as sent, time included, unlike the Giap
             // reader, which cuts it down to month and year.
             EXPECT_EQ(S(n.Competencia), "15/03/2026 14:30:05");
             EXPECT_EQ(n.Status, TnfseStatusRPS::srNormal);
             EXPECT_EQ(n.Cancelada, TnfseSimNao::snNao);
             EXPECT_EQ(S(n.IdentificacaoRps.Numero), "123");
             // The area code 16 and the number 33334444 come from two tags and are joined without
             // a separator.
             EXPECT_EQ(S(n.Tomador.Contato.Telefone), "1633334444");
             // The answer gives the taker's city by name and no code, and the code then reads as
             // "0" instead of staying empty.
             EXPECT_EQ(S(n.Tomador.Endereco.CodigoMunicipio), "0");
             // The single activity code 0107 goes into two fields, the CNAE and the municipal tax
             // code.
             EXPECT_EQ(S(n.Servico.CodigoCnae), "0107");
             EXPECT_EQ(S(n.Servico.CodigoTributacaoMunicipio), "0107");
             // The lower-case "r" is accepted as withheld, whereas the situation of the note is
             // compared case by case.
             EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseIssRetido::irRetido);
             EXPECT_EQ(V(n.Servico.Valores.ValorPis), "9.75");
         }},
        {"letterhead line 1 trimmed; line 2 Rua Um, 120 - Vila Nova", normal.constData(),
         [](const TNFSe& n) {
             const TDadosPrestador& p = n.PrestadorServico;
             EXPECT_EQ(S(p.RazaoSocial), "Sistemas Mirav Ltda");
             EXPECT_EQ(S(p.Endereco.Endereco), "Rua Um");
             EXPECT_EQ(S(p.Endereco.Numero), "120");
             EXPECT_EQ(S(p.Endereco.Bairro), "Vila Nova");
         }},
        {"line 3 Telefone 3333 - Ribeirao Preto - SP", normal.constData(),
         [](const TNFSe& n) {
             EXPECT_EQ(S(n.PrestadorServico.Endereco.xMunicipio), "Ribeirao Preto");
             EXPECT_EQ(S(n.PrestadorServico.Endereco.UF), "SP");
         }},
        {"line 4: the registration and the CNPJ", normal.constData(),
         [](const TNFSe& n) {
             // Each value is what follows its label, without the label, the colon or the spaces.
             EXPECT_EQ(S(n.PrestadorServico.IdentificacaoPrestador.InscricaoMunicipal), "123456");
             EXPECT_EQ(S(n.PrestadorServico.IdentificacaoPrestador.Cnpj), "11222333000181");
         }},
        {"line 4 without CPF/CNPJ:", semDocumento.constData(),
         [](const TNFSe& n) {
             EXPECT_EQ(S(n.PrestadorServico.IdentificacaoPrestador.InscricaoMunicipal), "");
             EXPECT_EQ(S(n.PrestadorServico.IdentificacaoPrestador.Cnpj), "Municipal 123456");
         }},
        {"two items of 100 and 50 at 2", normal.constData(),
         [](const TNFSe& n) {
             const TValores& v = n.Servico.Valores;
             // The note's total is the sum of the item totals, 100 + 50 = 150, and the ISS is 2
             // per cent of it, 3.00. The net value and the base both stay at 150.00: neither the
             // ISS nor the Pis of 9.75 is taken off.
             EXPECT_EQ(V(v.ValorServicos), "150.00");
             EXPECT_EQ(V(v.ValorIss), "3.00");
             EXPECT_EQ(V(v.ValorLiquidoNfse), "150.00");
             EXPECT_EQ(V(v.BaseCalculo), "150.00");
             ASSERT_EQ(n.Servico.ItemServico.Count(), 2);
             // The description of the service comes from the first item; the second one is found
             // only in its own line.
             EXPECT_EQ(S(n.Servico.Discriminacao), "Manutencao");
             EXPECT_EQ(V(n.Servico.ItemServico[0].Quantidade), "2.00");
             EXPECT_EQ(V(n.Servico.ItemServico[1].Quantidade), "1.50");
             EXPECT_EQ(S(n.Servico.ItemServico[1].Descricao), "Suporte");
             EXPECT_EQ(n.Servico.ItemServico[1].Tributavel, TnfseSimNao::snSim);
         }},
        {"cancelada in small letters is no cancellation", cancelada.constData(),
         [](const TNFSe& n) {
             // Any spelling other than the expected one leaves the note normal, with no
             // cancellation date.
             EXPECT_EQ(n.Status, TnfseStatusRPS::srNormal);
             EXPECT_EQ(n.Cancelada, TnfseSimNao::snNao);
             EXPECT_EQ(n.NfseCancelamento.DataHora, 0);
         }},
        {"Cancelada is", Cancelada.constData(),
         [](const TNFSe& n) {
             EXPECT_EQ(n.Status, TnfseStatusRPS::srCancelado);
             EXPECT_EQ(n.Cancelada, TnfseSimNao::snSim);
             // The answer has no separate date for the cancellation, so the issue date is used for
             // it.
             EXPECT_EQ(n.NfseCancelamento.DataHora, n.DataEmissao);
         }},
        {"an empty quantity reads 0", semQuantidade.constData(),
         [](const TNFSe& n) {
             ASSERT_EQ(n.Servico.ItemServico.Count(), 1);
             EXPECT_EQ(V(n.Servico.ItemServico[0].Quantidade), "0.00");
             // The note's value comes from the item's ValorTotal and not from quantity times
             // price, so it is 10.00 although the quantity reads 0.
             EXPECT_EQ(V(n.Servico.Valores.ValorServicos), "10.00");
         }},
        {"a quantity that is no number is refused", quantidadeRuim.constData(), [](const TNFSe&) {},
         "Tag <Quantidade> com conteúdo inválido. duas"},
        {"an issue date that is none is refused", dataRuim.constData(), [](const TNFSe&) {},
         "Tag <DataEmissao> com conteúdo inválido. ontem"},
    };
    for (const TCasoLeitura& c : casos) Rodar(TLeitorLocal::SMARAPD, c);
}

// Calls the SMARAPD method directly on a reader instead of going through Ler, and looks at what
// the reader itself keeps, the version, besides the note it fills.
TEST(NFSeReaderLocais, SMARAPDOnTheNoteSideToo)
{
    TNFSe n;
    TNFSeR r(&n);
    r.Leitor.Arquivo = QString::fromUtf8(NotaSMARAPD("Normal", kLinha4, kDoisItens));
    EXPECT_TRUE(r.ReadSMARAPD());
    EXPECT_EQ(S(r.VersaoXML), "1");
    EXPECT_EQ(S(n.Numero), "77");
}

// A template whose %1 takes the withheld amount. It has a second item with the value 999, which
// would show at once in a total, and no tag for the ISS itself, so that amount has to be
// calculated.
const char* const kGiap =
    "<notaFiscal><dadosPrestador><dataEmissao>07/03/2018</dataEmissao><im>4455</im><numeroRps>12</numeroRps>"
    "<numeroNota>900</numeroNota><codigoVerificacao>XYZ</codigoVerificacao></dadosPrestador>"
    "<detalheServico><cofins>0</cofins><issRetido>%1</issRetido><item><aliquota>2</aliquota><codigo>0107</codigo>"
    "<descricao>Servico</descricao><valor>100</valor></item><item><valor>999</valor></item><obs>Obs</obs></"
    "detalheServico>"
    "</notaFiscal>";

TEST(NFSeReaderLocais, GiapRules)
{
    // The two texts differ only in issRetido, so any difference between their results comes from
    // that amount.
    const QByteArray zero = QString::fromLatin1(kGiap).arg(QStringLiteral("0")).toUtf8();
    const QByteArray cinco = QString::fromLatin1(kGiap).arg(QStringLiteral("5")).toUtf8();
    const TCasoLeitura casos[] = {
        {"issRetido 0: not withheld", zero.constData(),
         [](const TNFSe& n) {
             // At 0 nothing is withheld: the net value stays at 100.00, and the ISS is 100 at 2
             // per cent, 2.00.
             EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseIssRetido::irNaoRetido);
             EXPECT_EQ(V(n.Servico.Valores.ValorLiquidoNfse), "100.00");
             EXPECT_EQ(V(n.Servico.Valores.ValorIss), "2.00");
         }},
        {"issRetido 5: withheld, the net value reduced", cinco.constData(),
         [](const TNFSe& n) {
             // In this layout issRetido is an amount, and a value above 0 also sets the flag. The
             // 5 is taken off the 100, which leaves 95.00 both as the net value and as the base.
             EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseIssRetido::irRetido);
             EXPECT_EQ(V(n.Servico.Valores.ValorIssRetido), "5.00");
             EXPECT_EQ(V(n.Servico.Valores.ValorLiquidoNfse), "95.00");
             EXPECT_EQ(V(n.Servico.Valores.BaseCalculo), "95.00");
         }},
        {"dataEmissao 07/03/2018: competence 03/2018", zero.constData(),
         [](const TNFSe& n) {
             // The day comes first, so 07/03/2018 is 7 March. The same date serves the note and
             // the RPS, and its month and year give the competence.
             EXPECT_EQ(n.DataEmissao, rtl::EncodeDate(2018, 3, 7));
             EXPECT_EQ(n.DataEmissaoRps, n.DataEmissao);
             EXPECT_EQ(S(n.Competencia), "03/2018");
             EXPECT_EQ(S(n.Numero), "900");
             // The Id is not a tag of its own here; it repeats the note's number, 900.
             EXPECT_EQ(S(n.InfID.ID), "900");
             EXPECT_EQ(S(n.CodigoVerificacao), "XYZ");
             EXPECT_EQ(S(n.IdentificacaoRps.Numero), "12");
         }},
        {"the first item only, no service line", zero.constData(),
         [](const TNFSe& n) {
             // The value is 100 and not 1099, so the second item adds nothing, and neither of the
             // two becomes a service line.
             EXPECT_EQ(V(n.Servico.Valores.ValorServicos), "100.00");
             EXPECT_EQ(S(n.Servico.Discriminacao), "Servico");
             EXPECT_EQ(S(n.OutrasInformacoes), "Obs");
             EXPECT_EQ(n.Servico.ItemServico.Count(), 0);
         }},
        {"no dadosPrestador: the Id of the number it held",
         "<notaFiscal><detalheServico><item><valor>10</valor></item></detalheServico></notaFiscal>",
         [](const TNFSe& n) {
             // The Id is copied from the note's number, which is empty in a fresh note. The
             // service details are read all the same, so the value of 10 arrives.
             EXPECT_EQ(S(n.InfID.ID), "");
             EXPECT_EQ(n.DataEmissao, 0);
             EXPECT_EQ(S(n.Competencia), "");
             EXPECT_EQ(V(n.Servico.Valores.ValorServicos), "10.00");
         }},
        {"an empty dataEmissao: no date and no competence",
         "<notaFiscal><dadosPrestador><dataEmissao></dataEmissao><numeroRps>4</numeroRps></dadosPrestador></"
         "notaFiscal>",
         [](const TNFSe& n) {
             // An empty date is treated as absent and the reading goes on, so the RPS number after
             // it is still found. A date made of words, further down, is refused instead.
             EXPECT_EQ(n.DataEmissao, 0);
             EXPECT_EQ(S(n.Competencia), "");
             EXPECT_EQ(S(n.IdentificacaoRps.Numero), "4");
         }},
        {"a truncated note", "<notaFiscal><dadosPrestador><dataEmissao>07/03/2018</dataEmissao><numeroRps>1",
         [](const TNFSe& n) { EXPECT_EQ(S(n.IdentificacaoRps.Numero), ""); }, "", false},
        {"a truncated detail",
         "<notaFiscal><detalheServico><issRetido>5</issRetido><item><valor>10</valor></notaFiscal>",
         [](const TNFSe& n) { EXPECT_EQ(n.Servico.ItemServico.Count(), 0); }},
        {"a date that is none is refused",
         "<notaFiscal><dadosPrestador><dataEmissao>sete de marco</dataEmissao></dadosPrestador></notaFiscal>",
         [](const TNFSe&) {}, "Tag <dataEmissao> com conteúdo inválido. sete de marco"},
    };
    for (const TCasoLeitura& c : casos) Rodar(TLeitorLocal::Giap, c);
}

// All rows go through LerRpsAssessor and hold just the tags they need inside NOTA, so each also
// shows that the remaining tags may be missing.
TEST(NFSeReaderLocais, AssessorPublicoRules)
{
    const TCasoLeitura casos[] = {
        {"MESCOMP 3 and ANOCOMP 2021",
         "<NOTA><MESCOMP>3</MESCOMP><ANOCOMP>2021</ANOCOMP><DATA>05/04/2021</DATA><HORA>10:20:30</HORA></NOTA>",
         [](const TNFSe& n) {
             // Month and year are joined as they were sent, without padding: "3/2021", not
             // "03/2021". The issue date is independent of them and comes from DATA and HORA.
             EXPECT_EQ(S(n.Competencia), "3/2021");
             EXPECT_EQ(n.DataEmissao, rtl::EncodeDate(2021, 4, 5) + rtl::EncodeTime(10, 20, 30, 0));
         }},
        {"both missing: /", "<NOTA><LOTE>9</LOTE></NOTA>",
         [](const TNFSe& n) {
             // The slash is added whether or not the two parts exist, so a missing competence
             // reads as "/" and not as an empty text.
             EXPECT_EQ(S(n.Competencia), "/");
             EXPECT_EQ(S(n.NumeroLote), "9");
         }},
        {"no DATA: no date, no error", "<NOTA><HORA>10:20:30</HORA></NOTA>",
         [](const TNFSe& n) { EXPECT_EQ(n.DataEmissao, 0); }},
        {"no HORA: the date alone", "<NOTA><DATA>05/04/2021</DATA><HORA></HORA></NOTA>",
         [](const TNFSe& n) { EXPECT_EQ(n.DataEmissao, rtl::EncodeDate(2021, 4, 5)); }},
        {"a DATA that is none is refused", "<NOTA><DATA>abril</DATA></NOTA>", [](const TNFSe&) {},
         "Tag <DATA> com conteúdo inválido. abril"},
        {"a HORA that is none is refused", "<NOTA><DATA>05/04/2021</DATA><HORA>tarde</HORA></NOTA>",
         [](const TNFSe&) {}, "Tag <HORA> com conteúdo inválido. tarde"},
        {"PRESTSUPERSIMP s: not Simples", "<NOTA><PRESTSUPERSIMP>s</PRESTSUPERSIMP></NOTA>",
         [](const TNFSe& n) { EXPECT_EQ(n.OptanteSimplesNacional, TnfseSimNao::snNao); }},
        {"PRESTSUPERSIMP S: Simples", "<NOTA><PRESTSUPERSIMP>S</PRESTSUPERSIMP></NOTA>",
         [](const TNFSe& n) { EXPECT_EQ(n.OptanteSimplesNacional, TnfseSimNao::snSim); }},
        {"RETIDO S: withheld", "<NOTA><RETIDO>S</RETIDO></NOTA>",
         [](const TNFSe& n) { EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseIssRetido::irRetido); }},
        {"RETIDO N: not", "<NOTA><RETIDO>N</RETIDO></NOTA>",
         [](const TNFSe& n) { EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseIssRetido::irNaoRetido); }},
        {"two services of 2 x 10.50",
         "<NOTA><VALORTOTALSERVICOS>42</VALORTOTALSERVICOS><DEDUCAO>2</DEDUCAO><SERVICOS><SERVICO><CODIGO>1</"
         "CODIGO><DESCRICAO>A</DESCRICAO><QUANTIDADE>2</QUANTIDADE><VALOR>10.50</VALOR></SERVICO>"
         "<SERVICO><DESCRICAO>B</DESCRICAO><QUANTIDADE>2</QUANTIDADE><VALOR>10,50</VALOR></SERVICO></SERVICOS></NOTA>",
         [](const TNFSe& n) {
             // Guards the indexes below; the two lines differ in their decimal sign, 10.50 and
             // 10,50, to show that both are read alike.
             ASSERT_EQ(n.Servico.ItemServico.Count(), 2);
             // The line's total is calculated, as the text has no such tag: 2 x 10.50 = 21.00.
             EXPECT_EQ(V(n.Servico.ItemServico[0].ValorTotal), "21.00");
             EXPECT_EQ(V(n.Servico.ItemServico[1].ValorTotal), "21.00");
             EXPECT_EQ(S(n.Servico.ItemServico[0].CodServico), "1");
             EXPECT_EQ(S(n.Servico.ItemServico[1].Descricao), "B");
             EXPECT_EQ(n.Servico.ItemServico[1].Tributavel, TnfseSimNao::snSim);
             // The net value is the total of the services less the deduction: 42 - 2 = 40.00.
             EXPECT_EQ(V(n.Servico.Valores.ValorLiquidoNfse), "40.00");
         }},
        {"ICMS 1 and IPI 2: other retentions 3",
         "<NOTA><ICMS>1</ICMS><IPI>2</IPI><RETENCAO>4</RETENCAO><IMPOSTO>5</IMPOSTO></NOTA>",
         [](const TNFSe& n) {
             // ICMS and IPI are added into OutrasRetencoes, 1 + 2 = 3, while RETENCAO goes
             // unchanged into the similarly named ValorOutrasRetencoes. A change to one field must
             // not touch the other.
             EXPECT_EQ(V(n.Servico.Valores.OutrasRetencoes), "3.00");
             EXPECT_EQ(V(n.Servico.Valores.ValorOutrasRetencoes), "4.00");
             EXPECT_EQ(V(n.Servico.Valores.ValorIss), "5.00");
         }},
        {"the provider and the taker",
         "<NOTA><PRESTCODMOBILIARIO>77</PRESTCODMOBILIARIO><PRESTCPFCNPJ>11222333000181</"
         "PRESTCPFCNPJ><PRESTNOMERAZAO>Mirav</PRESTNOMERAZAO>"
         "<PRESTPREFIXODESC>Rua</PRESTPREFIXODESC><PRESTLOGDESC>Um</PRESTLOGDESC><PRESTNUMERO>10</"
         "PRESTNUMERO><PRESTMUNICIPIOUF>SP</PRESTMUNICIPIOUF>"
         "<TOMCPFCNPJ>98765432000198</TOMCPFCNPJ><TOMMUNICIPIOCOD>3550308</TOMMUNICIPIOCOD><TOMNOMERAZAO>Padaria</"
         "TOMNOMERAZAO></NOTA>",
         [](const TNFSe& n) {
             // The provider's registration is stored twice, in Prestador and in PrestadorServico,
             // and both copies must agree.
             EXPECT_EQ(S(n.Prestador.InscricaoMunicipal), "77");
             EXPECT_EQ(S(n.PrestadorServico.IdentificacaoPrestador.InscricaoMunicipal), "77");
             EXPECT_EQ(S(n.PrestadorServico.IdentificacaoPrestador.Cnpj), "11222333000181");
             // PRESTNOMERAZAO ends up in NomeFantasia, so code that wants the provider's name
             // after this reader has to look there.
             EXPECT_EQ(S(n.PrestadorServico.NomeFantasia), "Mirav");
             // Prefix, street and number arrive in three tags and leave as one text, "Rua Um, 10",
             // in the street field.
             EXPECT_EQ(S(n.PrestadorServico.Endereco.Endereco), "Rua Um, 10");
             EXPECT_EQ(S(n.PrestadorServico.Endereco.UF), "SP");
             EXPECT_EQ(S(n.Tomador.IdentificacaoTomador.CpfCnpj), "98765432000198");
             EXPECT_EQ(S(n.Tomador.RazaoSocial), "Padaria");
             // The taker's municipality code serves three fields: the taker's address, the
             // service's municipality as text, and the place of incidence as a number.
             EXPECT_EQ(S(n.Tomador.Endereco.CodigoMunicipio), "3550308");
             EXPECT_EQ(S(n.Servico.CodigoMunicipio), "3550308");
             EXPECT_EQ(n.Servico.MunicipioIncidencia, 3550308);
         }},
    };
    for (const TCasoLeitura& c : casos) Rodar(TLeitorLocal::AssessorPublico, c);
}

// A fresh model keeps irNaoRetido for a flag the reader leaves alone.
TEST(NFSeReaderLocais, AssessorPublicoKeepsAnUnknownFlag)
{
    TNFSe n;
    // Preset to a value that neither S nor N produces, so the test would notice the reader writing
    // either of its two answers for the unknown "X".
    n.Servico.Valores.IssRetido = TnfseIssRetido::irSubstituicao;
    // The unknown flag must not make the read fail either; if it did, the check below would prove
    // nothing.
    ASSERT_TRUE(LerRpsAssessor(n, QStringLiteral("<NOTA><RETIDO>X</RETIDO></NOTA>")).ok);
    EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseIssRetido::irSubstituicao);
}

} // namespace
} // namespace nfse_locais_reader_test
