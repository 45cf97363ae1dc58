// The EL, Equiplano and IPM readers: our own golden RPS read back into the fields both sides
// carry, with each known asymmetry stated, and the readers' rules and faults as one table.

#include "NFSeFixturesELEquiplanoIPM.h"
#include "NFSeReaderSupport.h"
#include "fiscal/nfse/readers/nfsNFSeR.h"
#include "platform/rvd/RvdUtil.h"

#include <gtest/gtest.h>

#include <functional>

namespace nfse_municipais_reader_test {
namespace {

using namespace nfse;
using namespace nfse_fixtures;
using namespace nfse_leitor_apoio;

// Turns Qt text into std::string, so that gtest prints both sides readably on a mismatch and a
// read field can be compared with a plain literal.
std::string S(const QString& s) { return s.toStdString(); }
// Amounts are compared as text with two to four decimals, so 1500 shows as "1500.00" and 0.125 as
// "0.125". The decimal comma is turned into a point, which keeps the literals below valid
// whichever separator the formatter uses.
std::string V(Currency c)
{
    return S(rtl::FormatCurr(QStringLiteral("0.00##"), c).replace(QLatin1Char(','), QLatin1Char('.')));
}
// Dates are compared down to the second, so a fraction of a second does not count. In this format
// "nn" is the minutes, since "mm" already stands for the month.
std::string D(TDateTime d) { return S(rtl::FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), d)); }
// Used on both sides of a comparison, so a text that lost its accents on the way out still
// matches. Such a check therefore says nothing about the accents themselves.
std::string Sem(const QString& s) { return S(rvd::TiraAcentos(s)); }

// The golden file as the web-services side hands it over: the configured prefix taken off.
QString LerGolden(const TCasoGoldenMunicipal& c)
{
    // The prefix comes from the table row, as Latin-1 text. The IPM test has no such row and hands
    // its file to the reader just as it was loaded.
    return RemoveTagPrefix(LerArquivo(CaminhoGolden(c.arquivo)), QString::fromLatin1(c.prefixo4));
}

// Compares two addresses field by field. Free text is matched without accents, codes and number
// exactly. City name and country are not looked at, so a caller that cares about them checks them
// itself. These are EXPECTs, so one wrong field does not hide the others.
void MesmoEndereco(const TEndereco& lido, const TEndereco& escrito)
{
    EXPECT_EQ(Sem(lido.Endereco), Sem(escrito.Endereco));
    EXPECT_EQ(S(lido.Numero), S(escrito.Numero));
    EXPECT_EQ(Sem(lido.Complemento), Sem(escrito.Complemento));
    EXPECT_EQ(Sem(lido.Bairro), Sem(escrito.Bairro));
    EXPECT_EQ(S(lido.CodigoMunicipio), S(escrito.CodigoMunicipio));
    EXPECT_EQ(S(lido.UF), S(escrito.UF));
    // The written side alone is reduced to digits, so the reader has to deliver a CEP that is
    // already without punctuation.
    EXPECT_EQ(S(lido.CEP), S(rvd::OnlyNumber(escrito.CEP)));
}

// For each EL row of the golden table, builds the same model the file stands for, reads the file
// into a second, empty object and compares the two. The written object is the expectation, so a
// change in the fixture must go together with a new golden file.
TEST(NFSeReaderEL, GoldenRpsReadBack)
{
    int lidos = 0;
    for (const TCasoGoldenMunicipal& c : kCasosGoldenMunicipais) {
        if (c.layout != TLayOutXML::loEL) continue;
        SCOPED_TRACE(c.arquivo);
        TNFSe escrito;
        PreencherEL(escrito, c.modelo);
        // What the call returns is not used here. The object compared below is the one that has
        // been through the writer, so a field the writer fills in on it counts as expected.
        EscreverMunicipal(escrito, c.layout, c.prefixo4);
        TNFSe lido;
        const TResultado r = Ler(lido, LerGolden(c), TnfseProvedor::proEL);
        // An ASSERT, because a refused file would make the comparisons below mere noise. It leaves
        // the whole test, so the remaining rows and the final count are not reached.
        ASSERT_TRUE(r.ok) << S(r.erro);
        EXPECT_EQ(S(lido.InfID.ID), S(escrito.InfID.ID));
        EXPECT_EQ(D(lido.DataEmissao), D(escrito.DataEmissao));
        EXPECT_EQ(lido.Status, escrito.Status);
        EXPECT_EQ(S(lido.IdentificacaoRps.Numero), S(escrito.IdentificacaoRps.Numero));
        EXPECT_EQ(S(lido.IdentificacaoRps.Serie), S(escrito.IdentificacaoRps.Serie));
        EXPECT_EQ(lido.IdentificacaoRps.Tipo, escrito.IdentificacaoRps.Tipo);
        EXPECT_EQ(lido.NaturezaOperacao, escrito.NaturezaOperacao);
        EXPECT_EQ(lido.RegimeEspecialTributacao, escrito.RegimeEspecialTributacao);
        EXPECT_EQ(lido.OptanteSimplesNacional, escrito.OptanteSimplesNacional);
        EXPECT_EQ(lido.IncentivadorCultural, escrito.IncentivadorCultural);
        const TDadosPrestador& p = lido.PrestadorServico;
        EXPECT_EQ(S(p.RazaoSocial), S(escrito.PrestadorServico.RazaoSocial));
        EXPECT_EQ(S(p.NomeFantasia), S(escrito.PrestadorServico.NomeFantasia));
        // The provider is spread over two places in the model: document and municipal registration
        // come from Prestador, names and address from PrestadorServico. The reader brings them
        // together in PrestadorServico.
        EXPECT_EQ(S(p.IdentificacaoPrestador.Cnpj), S(rvd::OnlyNumber(escrito.Prestador.Cnpj)));
        EXPECT_EQ(S(p.IdentificacaoPrestador.InscricaoMunicipal), S(escrito.Prestador.InscricaoMunicipal));
        MesmoEndereco(p.Endereco, escrito.PrestadorServico.Endereco);
        // Checked against a literal, because MesmoEndereco leaves the city name out.
        EXPECT_EQ(S(p.Endereco.xMunicipio), "SAO PAULO");
        EXPECT_EQ(S(p.Contato.Telefone), S(rvd::OnlyNumber(escrito.PrestadorServico.Contato.Telefone)));
        EXPECT_EQ(S(p.Contato.Email), S(escrito.PrestadorServico.Contato.Email));
        const TDadosTomador& t = lido.Tomador;
        EXPECT_EQ(Sem(t.RazaoSocial), Sem(escrito.Tomador.RazaoSocial));
        EXPECT_EQ(S(t.IdentificacaoTomador.CpfCnpj), S(rvd::OnlyNumber(escrito.Tomador.IdentificacaoTomador.CpfCnpj)));
        EXPECT_EQ(S(t.IdentificacaoTomador.InscricaoMunicipal),
                  S(escrito.Tomador.IdentificacaoTomador.InscricaoMunicipal));
        EXPECT_EQ(S(t.IdentificacaoTomador.InscricaoEstadual),
                  S(escrito.Tomador.IdentificacaoTomador.InscricaoEstadual));
        MesmoEndereco(t.Endereco, escrito.Tomador.Endereco);
        EXPECT_EQ(S(t.Contato.Email), S(escrito.Tomador.Contato.Email));
        // The last line's code, digits only.
        EXPECT_EQ(S(lido.Servico.ItemListaServico), S(rvd::OnlyNumber(escrito.Servico.ItemListaServico)));
        const TItemServicoCollection& li = lido.Servico.ItemServico;
        const TItemServicoCollection& ei = escrito.Servico.ItemServico;
        // Must hold before the loop, which indexes both collections with the same i.
        ASSERT_EQ(li.Count(), ei.Count());
        for (int i = 0; i < ei.Count(); ++i) {
            // The lines keep the code with its punctuation, and the expected value is the
            // service's code, not one belonging to the item. The digits-only form is kept for the
            // service itself.
            EXPECT_EQ(S(li[i].CodLCServ), S(escrito.Servico.ItemListaServico));
            EXPECT_EQ(V(li[i].Quantidade), V(ei[i].Quantidade));
            EXPECT_EQ(S(li[i].Unidade), S(ei[i].Unidade));
            // The two sides use different fields: the item's Discriminacao comes back as
            // Descricao.
            EXPECT_EQ(Sem(li[i].Descricao), Sem(ei[i].Discriminacao));
            EXPECT_EQ(V(li[i].ValorServicos), V(ei[i].ValorServicos));
            // The layout's single amount per line is expected in both ValorServicos and
            // ValorUnitario, hence the same right-hand side as in the check above.
            EXPECT_EQ(V(li[i].ValorUnitario), V(ei[i].ValorServicos));
            EXPECT_EQ(V(li[i].ValorIss), V(ei[i].ValorIss));
            // The known asymmetry: the writer divides the rate by 100, the reader does not multiply.
            EXPECT_DOUBLE_EQ(li[i].Aliquota, ei[i].Aliquota / 100);
            // The line total is worked out as amount times quantity, rounded to cents with ties
            // going to the even digit. The rounding mode has to be the reader's own, or a tie
            // would differ by one cent.
            EXPECT_EQ(V(li[i].ValorTotal),
                      V(rtl::RoundDecimals(ei[i].ValorServicos * ei[i].Quantidade, 2, rtl::Half::ToEven)));
        }
        const TValores& lv = lido.Servico.Valores;
        const TValores& ev = escrito.Servico.Valores;
        // The name goes into the failure message, since the loop would otherwise not show which
        // amount differs. The first entry spells out std::tuple so that the others can be plain
        // braces. The expected base is services less deductions, not the model's own BaseCalculo.
        for (const auto& [nome, a, b] : {std::tuple{"ValorServicos", lv.ValorServicos, ev.ValorServicos},
                                         {"ValorIss", lv.ValorIss, ev.ValorIss},
                                         {"ValorLiquidoNfse", lv.ValorLiquidoNfse, ev.ValorLiquidoNfse},
                                         {"ValorPis", lv.ValorPis, ev.ValorPis},
                                         {"ValorCofins", lv.ValorCofins, ev.ValorCofins},
                                         {"ValorIr", lv.ValorIr, ev.ValorIr},
                                         {"ValorCsll", lv.ValorCsll, ev.ValorCsll},
                                         {"BaseCalculo", lv.BaseCalculo, ev.ValorServicos - ev.ValorDeducoes}})
            EXPECT_EQ(V(a), V(b)) << nome;
        // The other known asymmetry: the layout's withheld code is written, not read.
        TNFSe padrao;
        // The expectation is taken from an untouched TNFSe, so the check means "left at its
        // default" whatever that default is.
        EXPECT_EQ(lv.IssRetido, padrao.Servico.Valores.IssRetido);
        EXPECT_EQ(S(lido.OutrasInformacoes), S(escrito.OutrasInformacoes));
        ++lidos;
    }
    // Without this count, a filter that matched no row would let the test pass having compared
    // nothing. It has to be changed when an EL row is added to or taken from the table.
    EXPECT_EQ(lidos, 2);
}

// The same round trip for Equiplano, but the model is not sent through the writer first: the
// expectation is what PreencherEquiplano leaves in it.
TEST(NFSeReaderEquiplano, GoldenRpsReadBack)
{
    int lidos = 0;
    for (const TCasoGoldenMunicipal& c : kCasosGoldenMunicipais) {
        if (c.layout != TLayOutXML::loEquiplano) continue;
        SCOPED_TRACE(c.arquivo);
        TNFSe escrito;
        PreencherEquiplano(escrito, c.modelo);
        TNFSe lido;
        const TResultado r = Ler(lido, LerGolden(c), TnfseProvedor::proEquiplano);
        ASSERT_TRUE(r.ok) << S(r.erro);
        EXPECT_EQ(S(lido.IdentificacaoRps.Numero), S(escrito.IdentificacaoRps.Numero));
        EXPECT_EQ(S(lido.IdentificacaoRps.Serie), S(escrito.IdentificacaoRps.Serie));
        // Written as the date and time of issue, read as the RPS's date.
        EXPECT_EQ(D(lido.DataEmissaoRps), D(rtl::DateOf(escrito.DataEmissao)));
        EXPECT_EQ(lido.Servico.Valores.IssRetido, escrito.Servico.Valores.IssRetido);
        const TDadosTomador& t = lido.Tomador;
        EXPECT_EQ(S(t.IdentificacaoTomador.CpfCnpj), S(rvd::OnlyNumber(escrito.Tomador.IdentificacaoTomador.CpfCnpj)));
        EXPECT_EQ(S(t.IdentificacaoTomador.DocTomadorEstrangeiro),
                  S(escrito.Tomador.IdentificacaoTomador.DocTomadorEstrangeiro));
        EXPECT_EQ(Sem(t.RazaoSocial), Sem(escrito.Tomador.RazaoSocial));
        // Compared field by field and accents included, not through MesmoEndereco, which would
        // also demand number, district and state. Those three are not checked for this layout.
        EXPECT_EQ(S(t.Endereco.Endereco), S(escrito.Tomador.Endereco.Endereco));
        EXPECT_EQ(S(t.Endereco.Complemento), S(escrito.Tomador.Endereco.Complemento));
        EXPECT_EQ(S(t.Endereco.CodigoMunicipio), S(escrito.Tomador.Endereco.CodigoMunicipio));
        EXPECT_EQ(S(t.Endereco.xPais), S(escrito.Tomador.Endereco.xPais));
        EXPECT_EQ(S(t.Endereco.CEP), S(rvd::OnlyNumber(escrito.Tomador.Endereco.CEP)));
        EXPECT_EQ(S(t.Contato.Telefone), S(escrito.Tomador.Contato.Telefone));
        EXPECT_EQ(S(t.Contato.Email), S(escrito.Tomador.Contato.Email));
        const TDadosServico& ls = lido.Servico;
        const TDadosServico& es = escrito.Servico;
        EXPECT_EQ(S(ls.ItemListaServico), S(es.ItemListaServico));
        // Checked just for being filled in; its wording is not pinned down here.
        EXPECT_FALSE(ls.DescricaoItemListaServico.isEmpty());
        // The rate comes back on the same scale as in the model, unlike the EL one, which comes
        // back divided by 100.
        EXPECT_DOUBLE_EQ(ls.Valores.Aliquota, es.Valores.Aliquota);
        // Only the first service is read: with several, its values stand for the note's.
        const bool itens = es.ItemServico.Count() > 1;
        // Null when the service's own values apply. Every use below sits behind the same itens
        // condition, so the pointer is not followed then.
        const TItemServicoCollectionItem* primeiro = itens ? &es.ItemServico[0] : nullptr;
        // For an item, its unit amount is what comes back as the value of the services, whatever
        // the quantity.
        EXPECT_EQ(V(ls.Valores.ValorServicos), V(itens ? primeiro->ValorUnitario : es.Valores.ValorServicos));
        EXPECT_EQ(V(ls.Valores.BaseCalculo), V(itens ? primeiro->BaseCalculo : es.Valores.BaseCalculo));
        EXPECT_EQ(V(ls.Valores.ValorIss), V(itens ? primeiro->ValorIss : es.Valores.ValorIss));
        EXPECT_EQ(Sem(ls.Discriminacao), Sem(itens ? primeiro->Discriminacao : es.Discriminacao));
        // From here on the amounts are expected from the service as a whole, with or without
        // several items.
        EXPECT_EQ(V(ls.Valores.ValorDeducoes), V(es.Valores.ValorDeducoes));
        EXPECT_EQ(S(ls.Valores.JustificativaDeducao), S(es.Valores.JustificativaDeducao));
        EXPECT_EQ(V(ls.Valores.ValorLiquidoNfse), V(es.Valores.ValorLiquidoNfse));
        EXPECT_EQ(V(ls.Valores.ValorCofins), V(es.Valores.ValorCofins));
        EXPECT_EQ(V(ls.Valores.ValorIr), V(es.Valores.ValorIr));
        EXPECT_EQ(V(ls.Valores.ValorPis), V(es.Valores.ValorPis));
        EXPECT_EQ(V(ls.Valores.ValorIssRetido), V(es.Valores.ValorIssRetido));
        // The service that was read goes into Servico and its Valores; no item is created for it,
        // not even when the file has several.
        EXPECT_EQ(ls.ItemServico.Count(), 0);
        ++lidos;
    }
    // As in the EL test, the count shows that the filter did find its rows.
    EXPECT_EQ(lidos, 3);
}

// Reads the issuing and the cancelling file against one model built with the matching flag.
// Several expectations are literals, where the reader works the value out or reshapes it.
TEST(NFSeReaderIPM, GoldenRpsReadBack)
{
    for (const bool cancelado : {false, true}) {
        SCOPED_TRACE(cancelado ? "cancel" : "issue");
        TNFSe escrito;
        PreencherIPM(escrito, cancelado);
        TNFSe lido;
        const TResultado r =
            Ler(lido, LerArquivo(CaminhoGolden(cancelado ? "ipm/IPM-cancel.xml" : "ipm/IPM-issue.xml")),
                TnfseProvedor::proIPM);
        ASSERT_TRUE(r.ok) << S(r.erro);
        EXPECT_EQ(S(lido.IdentificacaoRps.Numero), S(escrito.IdentificacaoRps.Numero));
        EXPECT_EQ(S(lido.IdentificacaoRps.Serie), S(escrito.IdentificacaoRps.Serie));
        // IPM is checked on the date of the RPS, and against the same field of the model; the date
        // of issue is not compared.
        EXPECT_EQ(D(lido.DataEmissaoRps), D(escrito.DataEmissaoRps));
        EXPECT_EQ(lido.Status, escrito.Status);
        EXPECT_EQ(lido.Cancelada, cancelado ? TnfseSimNao::snSim : TnfseSimNao::snNao);
        // Only the cancelling RPS names the note.
        EXPECT_EQ(S(lido.Numero), cancelado ? kNumeroNfseIPM : "");
        EXPECT_EQ(V(lido.Servico.Valores.ValorServicos), V(escrito.Servico.Valores.ValorServicos));
        EXPECT_EQ(V(lido.Servico.Valores.ValorPis), V(escrito.Servico.Valores.ValorPis));
        EXPECT_EQ(V(lido.Servico.Valores.ValorCsll), V(escrito.Servico.Valores.ValorCsll));
        EXPECT_EQ(S(lido.OutrasInformacoes), S(escrito.OutrasInformacoes));
        EXPECT_EQ(S(lido.Prestador.Cnpj), S(rvd::OnlyNumber(escrito.Prestador.Cnpj)));
        EXPECT_EQ(S(lido.PrestadorServico.Endereco.CodigoMunicipio),
                  S(escrito.PrestadorServico.Endereco.CodigoMunicipio));
        EXPECT_EQ(S(lido.Tomador.IdentificacaoTomador.CpfCnpj),
                  S(rvd::OnlyNumber(escrito.Tomador.IdentificacaoTomador.CpfCnpj)));
        // Area code and number come joined, digits only, as in the 47 and 33330000 case of the
        // table below.
        EXPECT_EQ(S(lido.Tomador.Contato.Telefone), "1133334444");
        // The layout carries no state.
        TEndereco semUF;
        semUF.Endereco = escrito.Tomador.Endereco.Endereco;
        semUF.Numero = escrito.Tomador.Endereco.Numero;
        semUF.Complemento = escrito.Tomador.Endereco.Complemento;
        semUF.Bairro = escrito.Tomador.Endereco.Bairro;
        semUF.CodigoMunicipio = escrito.Tomador.Endereco.CodigoMunicipio;
        semUF.CEP = escrito.Tomador.Endereco.CEP;
        MesmoEndereco(lido.Tomador.Endereco, semUF);
        ASSERT_EQ(lido.Servico.ItemServico.Count(), 1);
        const TItemServicoCollectionItem& it = lido.Servico.ItemServico[0];
        // Four digits without the dot, unlike the EL lines, which keep it.
        EXPECT_EQ(S(it.ItemListaServico), "0107");
        EXPECT_EQ(V(it.Quantidade), "1.00");
        EXPECT_EQ(V(it.ValorUnitario), "1500.00");
        // The rate stays a percentage: 5, not 0.05. The ISS checked next follows from it, 1500.00
        // at 5% being 75.00.
        EXPECT_DOUBLE_EQ(it.Aliquota, 5);
        EXPECT_EQ(V(it.ValorIss), "75.00");
        // Base and ISS of the service are the sums over the lines. With a single line they equal
        // that line's own amounts.
        EXPECT_EQ(V(lido.Servico.Valores.BaseCalculo), "1500.00");
        EXPECT_EQ(V(lido.Servico.Valores.ValorIss), "75.00");
        EXPECT_EQ(lido.NaturezaOperacao, TnfseNaturezaOperacao::no1);
        EXPECT_EQ(S(lido.Servico.CodigoMunicipio), "3550308");
        // The known asymmetry: the writer puts the nature's code in situacao_tributaria, which the
        // reader takes as the withheld flag ("1": withheld).
        EXPECT_EQ(lido.Servico.Valores.IssRetido, TnfseIssRetido::irRetido);
    }
}

// One row of the rules table: a text to read, the provider whose reader gets it, whether the read
// should succeed and what the object should hold afterwards.
struct TCasoLeitura {
    const char* nome;
    TnfseProvedor provedor;
    QString xml;
    bool ok;
    // Runs for refused texts too, so a row can also state what a failed read leaves behind. An
    // ASSERT inside it leaves the lambda alone, and the table goes on with the next row.
    std::function<void(const TNFSe&)> confere;
};

// The literals are UTF-8 and one of them has accents ("digitação"), so the encoding is stated
// here.
QString Q(const char* s) { return QString::fromUtf8(s); }

// Small hand-made texts, one rule or fault at a time, run through the same Ler call. They cover
// what the golden files cannot show: replies, missing tags, odd codes and refusals.
TEST(NFSeReaderMunicipais, ReaderRules)
{
    using enum TnfseProvedor;
    // Mixes decimal comma and decimal point on purpose, and gives totals that do not match the
    // lines, so that the checks can tell a value that was copied from one that was worked out.
    const QString linhas = Q("<Rps><Servicos>"
                             "<Servico><CodigoServico116>01.07</CodigoServico116><Quantidade>3</"
                             "Quantidade><ValorServico>10,50</ValorServico><ValorIssqn>99</ValorIssqn></Servico>"
                             "<Servico><CodigoServico116>17.01</CodigoServico116><Quantidade>3</"
                             "Quantidade><ValorServico>0,333</ValorServico><Aliquota>0.05</Aliquota></Servico>"
                             "</Servicos><Valores><ValorServicos>500</ValorServicos><ValorDeducoes>50</"
                             "ValorDeducoes><ValorLiquidoNfse>1</ValorLiquidoNfse></Valores></Rps>");
    const TCasoLeitura casos[] = {
        // ---- EL ----
        {"EL list, situacao A", proEL,
         Q("<notasFiscais><nfeRpsNotaFiscal><numero>55</numero><idRps>R9</idRps><rpsNumero>123</"
           "rpsNumero><dataProcessamento>2026-03-15T10:20:30</dataProcessamento><situacao>A</situacao></"
           "nfeRpsNotaFiscal></notasFiscais>"),
         true,
         [](const TNFSe& n) {
             // "A" is the status that makes a listed note normal; the rows below show both "C" and
             // a missing status as cancelled.
             EXPECT_EQ(n.Status, TnfseStatusRPS::srNormal);
             EXPECT_EQ(n.Cancelada, TnfseSimNao::snNao);
             EXPECT_EQ(S(n.Numero), "55");
             // With no idNota in the text, idRps serves as the verification code.
             EXPECT_EQ(S(n.CodigoVerificacao), "R9");
             EXPECT_EQ(S(n.IdentificacaoRps.Numero), "123");
             EXPECT_EQ(D(n.DataEmissao), "2026-03-15 10:20:30");
         }},
        {"EL list, no situacao: cancelled", proEL, Q("<nfeRpsNotaFiscal><numero>55</numero></nfeRpsNotaFiscal>"), true,
         [](const TNFSe& n) {
             // A missing status counts as cancelled, not as normal. The text also shows that
             // nfeRpsNotaFiscal is enough to recognise a list, without notasFiscais around it.
             EXPECT_EQ(n.Status, TnfseStatusRPS::srCancelado);
             EXPECT_EQ(n.Cancelada, TnfseSimNao::snSim);
         }},
        {"EL list, situacao C", proEL, Q("<notasFiscais><situacao>C</situacao></notasFiscais>"), true,
         [](const TNFSe& n) { EXPECT_EQ(n.Status, TnfseStatusRPS::srCancelado); }},
        {"EL list, idRps and idNota", proEL,
         Q("<notasFiscais><idRps>R9</idRps><idNota>N7</idNota><situacao>A</situacao></notasFiscais>"), true,
         [](const TNFSe& n) {
             // With both present, idNota wins over idRps.
             EXPECT_EQ(S(n.CodigoVerificacao), "N7");
             EXPECT_EQ(n.Status, TnfseStatusRPS::srNormal);
         }},
        {"EL RPS lines: totals from their parts, the last line's code", proEL, linhas, true,
         [](const TNFSe& n) {
             const TItemServicoCollection& it = n.Servico.ItemServico;
             ASSERT_EQ(it.Count(), 2);
             // 3 times 10.50. The total is not in the text.
             EXPECT_EQ(V(it[0].ValorTotal), "31.50");
             // The ISS of a line is taken as given: 99 stays, though it has no relation to the
             // amount.
             EXPECT_EQ(V(it[0].ValorIss), "99.00");
             // 3 times 0.333 is 0.999, which rounds to 1.00.
             EXPECT_EQ(V(it[1].ValorTotal), "1.00");
             EXPECT_DOUBLE_EQ(it[1].Aliquota, 0.05);
             EXPECT_EQ(S(it[0].CodServ), "01.07");
             EXPECT_EQ(S(it[1].CodLCServ), "17.01");
             // The second line's 17.01 replaces the first line's 01.07, and the dot is dropped at
             // this level.
             EXPECT_EQ(S(n.Servico.ItemListaServico), "1701");
             // 500 less 50 of deductions. The sum of the lines plays no part.
             EXPECT_EQ(V(n.Servico.Valores.BaseCalculo), "450.00");
             // The net value is copied from the text, not worked out: 450 would be the result of a
             // subtraction.
             EXPECT_EQ(V(n.Servico.Valores.ValorLiquidoNfse), "1.00");
         }},
        {"EL half to even", proEL,
         Q("<Rps><Servicos><Servico><Quantidade>1</Quantidade><ValorServico>0.125</ValorServico></"
           "Servico><Servico><Quantidade>1</Quantidade><ValorServico>0.135</ValorServico></Servico></Servicos></Rps>"),
         true,
         [](const TNFSe& n) {
             ASSERT_EQ(n.Servico.ItemServico.Count(), 2);
             // Both amounts lie exactly between two cents. 0.125 goes down to 0.12 because 2 is
             // even, 0.135 goes up to 0.14 because 3 is odd. Rounding half up would give 0.13 for
             // the first, so this pair tells the two modes apart.
             EXPECT_EQ(V(n.Servico.ItemServico[0].ValorTotal), "0.12");
             EXPECT_EQ(V(n.Servico.ItemServico[1].ValorTotal), "0.14");
         }},
        {"EL RPS without an Rps group", proEL, Q("<RPS><Id>9</Id></RPS>"), true,
         [](const TNFSe& n) {
             // The capital RPS root is accepted, but the fields are looked for in a group spelt
             // Rps. The read succeeds and the Id of 9 is not picked up.
             EXPECT_TRUE(n.InfID.ID.isEmpty());
             EXPECT_EQ(n.Servico.ItemServico.Count(), 0);
         }},
        {"EL note", proEL,
         Q("<CompNfse><Nfse><Id>K1</Id><Numero>77</Numero><IdentificacaoNfse><Numero>123</Numero><Serie>A</"
           "Serie><Tipo>1</Tipo></IdentificacaoNfse>"
           "<DadosTomador><RazaoSocial>T</RazaoSocial></DadosTomador><Servicos><CodigoServico116>01.07</"
           "CodigoServico116><Descricao>X</Descricao></Servicos>"
           "<Observacao>Obs</Observacao></Nfse></CompNfse>"),
         true,
         [](const TNFSe& n) {
             // One Id fills three fields: key, verification code and link.
             EXPECT_EQ(S(n.ChaveNFSe), "K1");
             EXPECT_EQ(S(n.CodigoVerificacao), "K1");
             EXPECT_EQ(S(n.Link), "K1");
             // The number inside IdentificacaoNfse goes to the RPS and to InfID, apart from the
             // note's own Numero of 77.
             EXPECT_EQ(S(n.IdentificacaoRps.Numero), "123");
             EXPECT_EQ(S(n.InfID.ID), "123");
             EXPECT_EQ(S(n.IdentificacaoRps.Serie), "A");
             EXPECT_EQ(S(n.Tomador.RazaoSocial), "T");
             EXPECT_EQ(S(n.OutrasInformacoes), "Obs");
             // Servicos without an inner Servico still gives one item. Here the text's Descricao
             // ends up in Discriminacao, whereas the golden RPS lines are checked on Descricao.
             ASSERT_EQ(n.Servico.ItemServico.Count(), 1);
             EXPECT_EQ(S(n.Servico.ItemServico[0].Discriminacao), "X");
         }},
        {"EL without a marker", proEL, Q("<nfse><numero>1</numero></nfse>"), false,
         [](const TNFSe& n) { EXPECT_TRUE(n.Numero.isEmpty()); }},
        {"EL truncated list", proEL, Q("<notasFiscais><nfeRpsNotaFiscal><numero>55</numero><idRps>R9</idR"), true,
         [](const TNFSe& n) {
             // A cut-off text still reads as ok. What was closed before the cut is kept, the
             // unclosed idRps is not, and the status that never came makes the note cancelled.
             EXPECT_EQ(S(n.Numero), "55");
             EXPECT_TRUE(n.CodigoVerificacao.isEmpty());
             EXPECT_EQ(n.Status, TnfseStatusRPS::srCancelado);
         }},
        // ---- Equiplano ----
        {"Equiplano RPS codes 7/1 and 14/10, the first service only", proEquiplano,
         Q("<rps><nrRps>9</nrRps><isIssRetido>1</isIssRetido><listaServicos><servico><nrServicoItem>7</"
           "nrServicoItem><nrServicoSubItem>1</nrServicoSubItem><vlServico>10</vlServico><vlIssServico>0,5</"
           "vlIssServico></servico>"
           "<servico><nrServicoItem>14</nrServicoItem><nrServicoSubItem>10</nrServicoSubItem><vlServico>20</"
           "vlServico></servico></listaServicos>"
           "<retencoes><vlIss>3</vlIss></retencoes></rps>"),
         true,
         [](const TNFSe& n) {
             // Item and subitem are each padded to two digits and joined by a dot, so 7 and 1 give
             // 07.01. The second service, 14.10 for 20, leaves no trace.
             EXPECT_EQ(S(n.Servico.ItemListaServico), "07.01");
             EXPECT_EQ(V(n.Servico.Valores.ValorServicos), "10.00");
             EXPECT_EQ(V(n.Servico.Valores.ValorIss), "0.50");
             // The withheld amount comes from the vlIss in retencoes, not from the service's own
             // 0,5.
             EXPECT_EQ(V(n.Servico.Valores.ValorIssRetido), "3.00");
             EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseIssRetido::irRetido);
             EXPECT_EQ(S(n.IdentificacaoRps.Numero), "9");
         }},
        {"Equiplano RPS 14/10", proEquiplano,
         Q("<rps><listaServicos><nrServicoItem>14</nrServicoItem><nrServicoSubItem>10</nrServicoSubItem></"
           "listaServicos></rps>"),
         true, [](const TNFSe& n) { EXPECT_EQ(S(n.Servico.ItemListaServico), "14.10"); }},
        {"Equiplano RPS item 107 cut to 10", proEquiplano,
         Q("<rps><listaServicos><nrServicoItem>107</nrServicoItem><nrServicoSubItem>1</nrServicoSubItem></"
           "listaServicos></rps>"),
         true, [](const TNFSe& n) { EXPECT_EQ(S(n.Servico.ItemListaServico), "10.01"); }},
        {"Equiplano RPS provider", proEquiplano,
         Q("<rps><prestadorServico><nmPrestador>P</nmPrestador><nrDocumento>11222333000181</"
           "nrDocumento><nmCidade>Curitiba</nmCidade></prestadorServico></rps>"),
         true,
         [](const TNFSe& n) {
             EXPECT_EQ(S(n.PrestadorServico.RazaoSocial), "P");
             EXPECT_EQ(S(n.PrestadorServico.IdentificacaoPrestador.Cnpj), "11222333000181");
             EXPECT_EQ(S(n.PrestadorServico.Endereco.xMunicipio), "Curitiba");
             // The provider of an RPS goes to PrestadorServico; Prestador stays empty.
             EXPECT_TRUE(n.Prestador.Cnpj.isEmpty());
         }},
        {"Equiplano short form, isIssRetido sim sets no withheld value", proEquiplano,
         Q("<nfs><nrNfs>8</nrNfs><vlImposto>5</vlImposto><isIssRetido>sim</isIssRetido><vlAliquotaIrpj>1,5</"
           "vlAliquotaIrpj></nfs>"),
         true,
         [](const TNFSe& n) {
             EXPECT_EQ(S(n.Numero), "8");
             EXPECT_EQ(V(n.Servico.Valores.ValorIss), "5.00");
             // The flag is compared with exact case: "sim" does not count, while the next row's
             // "Sim" copies the ISS of 5 into the withheld amount.
             EXPECT_EQ(V(n.Servico.Valores.ValorIssRetido), "0.00");
             // The tag speaks of a rate, but its figure is taken as the amount of the tax, 1,5
             // becoming 1.50.
             EXPECT_EQ(V(n.Servico.Valores.ValorIr), "1.50");
         }},
        {"Equiplano short form, Sim", proEquiplano,
         Q("<nfs><nmPrestador>P</nmPrestador><vlImposto>5</vlImposto><isIssRetido>Sim</isIssRetido></nfs>"), true,
         [](const TNFSe& n) {
             EXPECT_EQ(V(n.Servico.Valores.ValorIssRetido), "5.00");
             // In the short form nmPrestador is the trade name; in the RPS above the same tag
             // filled RazaoSocial.
             EXPECT_EQ(S(n.PrestadorServico.NomeFantasia), "P");
         }},
        {"Equiplano short form, cancelled: Status only", proEquiplano,
         Q("<nfs><nrNfs>8</nrNfs><cancelamento><dtCancelamento>2026-03-20T09:00:00</"
           "dtCancelamento><dsCancelamento>Erro</dsCancelamento></cancelamento></nfs>"),
         true,
         [](const TNFSe& n) {
             EXPECT_EQ(n.Status, TnfseStatusRPS::srCancelado);
             // In the short form Cancelada stays at no even for a cancelled note, so code that
             // looks for cancellations has to go by Status. The full form below sets both.
             EXPECT_EQ(n.Cancelada, TnfseSimNao::snNao);
             EXPECT_EQ(S(n.MotivoCancelamento), "Erro");
         }},
        {"Equiplano full form with cancelamento", proEquiplano,
         Q("<nfse><nrNfse>31</nrNfse><cdAutenticacao>AB</cdAutenticacao><nrRps>9</"
           "nrRps><cancelamento><dtCancelamento>2026-03-20T09:00:00</dtCancelamento><dsCancelamento>Erro de "
           "digitação</dsCancelamento></cancelamento>"
           "<tomadorServico><nmTomador>T</nmTomador><nrDocumento>123</nrDocumento><cdIbge>4106902</cdIbge></"
           "tomadorServico></nfse>"),
         true,
         [](const TNFSe& n) {
             EXPECT_EQ(S(n.Numero), "31");
             EXPECT_EQ(S(n.CodigoVerificacao), "AB");
             EXPECT_EQ(n.Status, TnfseStatusRPS::srCancelado);
             EXPECT_EQ(n.Cancelada, TnfseSimNao::snSim);
             EXPECT_EQ(D(n.NfseCancelamento.DataHora), "2026-03-20 09:00:00");
             EXPECT_EQ(S(n.MotivoCancelamento), "Erro de digitação");
             EXPECT_EQ(S(n.Tomador.RazaoSocial), "T");
             EXPECT_EQ(S(n.Tomador.Endereco.CodigoMunicipio), "4106902");
         }},
        {"Equiplano full form, not cancelled", proEquiplano, Q("<nfse><nrNfse>31</nrNfse></nfse>"), true,
         [](const TNFSe& n) {
             // Here a missing cancelamento means a normal note, the opposite of the EL list, where
             // silence means cancelled.
             EXPECT_EQ(n.Status, TnfseStatusRPS::srNormal);
             EXPECT_EQ(n.Cancelada, TnfseSimNao::snNao);
         }},
        // ---- IPM ----
        {"IPM numero wins over the _nfse tags", proIPM,
         Q("<nfse><nf><numero>10</numero><numero_nfse>20</numero_nfse><serie_nfse>1</serie_nfse><data_nfse>15/03/2026</"
           "data_nfse><hora_nfse>10:00:00</hora_nfse></nf></nfse>"),
         true,
         [](const TNFSe& n) {
             // Once numero is there, the whole _nfse set is passed over, not just the number:
             // series and date stay empty as well.
             EXPECT_EQ(S(n.Numero), "10");
             EXPECT_TRUE(n.SeriePrestacao.isEmpty());
             EXPECT_EQ(n.DataEmissao, 0);
         }},
        {"IPM without numero", proIPM,
         Q("<nfse><nf><numero_nfse>20</numero_nfse><serie_nfse>1</serie_nfse><data_nfse>15/03/2026</"
           "data_nfse><hora_nfse>10:11:12</hora_nfse><situacao>C</situacao></nf></nfse>"),
         true,
         [](const TNFSe& n) {
             EXPECT_EQ(S(n.Numero), "20");
             EXPECT_EQ(S(n.SeriePrestacao), "1");
             // Day, month and year with slashes, joined with the time from its own tag.
             EXPECT_EQ(D(n.DataEmissao), "2026-03-15 10:11:12");
             EXPECT_EQ(n.Status, TnfseStatusRPS::srCancelado);
             EXPECT_EQ(n.Cancelada, TnfseSimNao::snSim);
         }},
        {"IPM unreadable data_nfse", proIPM,
         Q("<nfse><nf><numero_nfse>20</numero_nfse><data_nfse>31/02/2026</data_nfse><hora_nfse>xx</"
           "hora_nfse><valor_total>1,5</valor_total></nf></nfse>"),
         true,
         [](const TNFSe& n) {
             // 31 February does not exist and "xx" is no time. The date stays at zero, but the
             // read goes on and the fields around it are still filled.
             EXPECT_EQ(n.DataEmissao, 0);
             EXPECT_EQ(S(n.Numero), "20");
             EXPECT_EQ(V(n.Servico.Valores.ValorLiquidoNfse), "1.50");
         }},
        {"IPM documents zero-filled", proIPM,
         Q("<nfse><prestador><cpfcnpj>123456789</cpfcnpj></prestador><tomador><tipo>F</tipo><cpfcnpj>12345678</"
           "cpfcnpj><ddd_fone_comercial>47</ddd_fone_comercial><fone_comercial>33330000</fone_comercial></tomador></"
           "nfse>"),
         true,
         [](const TNFSe& n) {
             EXPECT_EQ(S(n.Prestador.Cnpj), "123456789");
             // The provider's document is kept twice: as written in Prestador, and padded with
             // zeros to 14 digits in PrestadorServico.
             EXPECT_EQ(S(n.PrestadorServico.IdentificacaoPrestador.Cnpj), "00000123456789");
             // Type F pads to 11 digits, so the 8 given here get three zeros in front. Type J in
             // the next row pads to 14.
             EXPECT_EQ(S(n.Tomador.IdentificacaoTomador.CpfCnpj), "00012345678");
             EXPECT_EQ(S(n.Tomador.Contato.Telefone), "4733330000");
         }},
        {"IPM company taker zero-filled to 14, a longer one cut", proIPM,
         Q("<nfse><prestador><cpfcnpj>1234567890123456</cpfcnpj></prestador><tomador><tipo>J</tipo><cpfcnpj>123</"
           "cpfcnpj></tomador></nfse>"),
         true,
         [](const TNFSe& n) {
             // A document of 16 digits keeps its first 14.
             EXPECT_EQ(S(n.PrestadorServico.IdentificacaoPrestador.Cnpj), "12345678901234");
             EXPECT_EQ(S(n.Tomador.IdentificacaoTomador.CpfCnpj), "00000000000123");
         }},
        {"IPM lines: item ISS, summed base and ISS", proIPM,
         Q("<nfse><itens><lista><tributa_municipio_prestador>0</"
           "tributa_municipio_prestador><codigo_item_lista_servico>701</"
           "codigo_item_lista_servico><aliquota_item_lista_servico>2,00</"
           "aliquota_item_lista_servico><valor_tributavel>100,00</valor_tributavel><valor_issrf>2,00</"
           "valor_issrf><situacao_tributaria>0</situacao_tributaria></lista>"
           "<lista><tributa_municipio_prestador>1</tributa_municipio_prestador><codigo_item_lista_servico>1401</"
           "codigo_item_lista_servico><aliquota_item_lista_servico>5</"
           "aliquota_item_lista_servico><valor_tributavel>200</valor_tributavel><situacao_tributaria>2</"
           "situacao_tributaria><codigo_local_prestacao_servico>4205407</codigo_local_prestacao_servico></lista></"
           "itens></nfse>"),
         true,
         [](const TNFSe& n) {
             const TItemServicoCollection& it = n.Servico.ItemServico;
             ASSERT_EQ(it.Count(), 2);
             // The ISS is worked out per line as base times rate over 100: 100.00 at 2 gives 2.00,
             // 200 at 5 gives 10.00.
             EXPECT_EQ(V(it[0].ValorIss), "2.00");
             EXPECT_EQ(V(it[1].ValorIss), "10.00");
             // Codes are padded to four digits: 701 gains a zero, 1401 stays as it is.
             EXPECT_EQ(S(it[0].ItemListaServico), "0701");
             EXPECT_EQ(S(it[1].ItemListaServico), "1401");
             // Base and ISS add up over the lines, 100 + 200 and 2 + 10. The withheld amount comes
             // from valor_issrf, which the first line alone has.
             EXPECT_EQ(V(n.Servico.Valores.BaseCalculo), "300.00");
             EXPECT_EQ(V(n.Servico.Valores.ValorIss), "12.00");
             EXPECT_EQ(V(n.Servico.Valores.ValorIssRetido), "2.00");
             // The last line's codes stand.
             EXPECT_EQ(n.NaturezaOperacao, TnfseNaturezaOperacao::no1);
             EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseIssRetido::irSubstituicao);
             EXPECT_EQ(S(n.Servico.CodigoMunicipio), "4205407");
             // The same situacao_tributaria that set the withheld flag is also kept here as raw
             // text.
             EXPECT_EQ(S(n.Servico.CodigoTributacaoMunicipio), "2");
         }},
        {"IPM unknown codes: no0 and withheld", proIPM,
         Q("<nfse><itens><lista><tributa_municipio_prestador>x</tributa_municipio_prestador><situacao_tributaria>9</"
           "situacao_tributaria></lista></itens></nfse>"),
         true,
         [](const TNFSe& n) {
             // Codes outside the known ones do not stop the read: "x" as nature falls to no0, and
             // 9 as tax situation counts as withheld.
             EXPECT_EQ(n.NaturezaOperacao, TnfseNaturezaOperacao::no0);
             EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseIssRetido::irRetido);
         }},
        {"IPM no nfse group", proIPM, Q("<nfs><nf><numero>1</numero></nf></nfs>"), true,
         [](const TNFSe& n) { EXPECT_TRUE(n.Numero.isEmpty()); }},
        {"IPM an ISS beyond what an amount holds", proIPM,
         Q("<nfse><itens><lista><aliquota_item_lista_servico>1e300</aliquota_item_lista_servico><valor_tributavel>100</"
           "valor_tributavel></lista></itens></nfse>"),
         false, [](const TNFSe&) {}},
    };
    for (const TCasoLeitura& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh object per row, so no value from an earlier text can satisfy a later check.
        TNFSe n;
        const TResultado r = Ler(n, c.xml, c.provedor);
        if (c.ok) {
            // Looked at before the ok flag, so that an unexpected refusal shows its message. A
            // refusal with an empty message is accepted too; one with text has to begin with the
            // tag.
            EXPECT_TRUE(r.erro.isEmpty()) << S(r.erro);
        } else if (!r.erro.isEmpty()) {
            // A refusal says which tag.
            EXPECT_TRUE(r.erro.startsWith(QStringLiteral("Tag <"))) << S(r.erro);
        }
        EXPECT_EQ(r.ok, c.ok);
        c.confere(n);
    }
}

} // namespace
} // namespace nfse_municipais_reader_test
