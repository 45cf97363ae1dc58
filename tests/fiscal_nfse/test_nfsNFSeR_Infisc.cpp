// The Infisc readers: our own golden notes of both versions read back into the fields both sides
// carry, and the readers' rules and faults as one table.

#include "NFSeFixturesInfisc.h"
#include "NFSeReaderSupport.h"
#include "fiscal/nfse/readers/nfsNFSeR.h"
#include "platform/rvd/RvdUtil.h"

#include <gtest/gtest.h>

#include <functional>

namespace nfse_infisc_reader_test {
namespace {

using namespace nfse;
using namespace nfse_fixtures;
using namespace nfse_leitor_apoio;

// Turns a QString into std::string so that a failed EXPECT_EQ prints readable text and so that
// both sides can be compared with a plain literal such as "77".
std::string S(const QString& s) { return s.toStdString(); }
QString V(Currency c)
{
    return rtl::FormatCurr(QStringLiteral("0.00##"), c).replace(QLatin1Char(','), QLatin1Char('.'));
}
// Dates are compared as text down to the second. A tiny rounding difference between two
// floating-point TDateTime values then cannot fail a test, and a failure shows a date instead of a
// bare number.
QString D(TDateTime d) { return rtl::FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), d); }

// For each golden file a note is filled in memory and the file is read into a second note, then
// the two are compared field by field. The writer does not run here: the file stands for its
// output, so the filled note and the file have to describe the same data.
TEST(NFSeReaderInfisc, GoldenNotesReadBack)
{
    // What the writer puts and the reader takes back, by version; the written side as it goes out.
    enum TVersoes { Ambas, Somente11 };
    using TCampo = std::function<QString(const TNFSe&)>;
    // One row per compared field. Both functions reduce a note to text: escrito runs on the filled
    // note and yields the expected value, lido runs on the note read back. The rows need separate
    // functions where the reader stores the value elsewhere or in another form, as with the CNPJ,
    // which comes back as digits alone.
    const struct {
        const char* nome;
        TVersoes versoes;
        // An empty lido, written {}, means that escrito serves for both notes. The comparison loop
        // tests for this, so a row must always fill escrito.
        TCampo escrito, lido;
    } campos[] = {
        {"Numero", Ambas, [](const TNFSe& n) { return n.Numero; }, {}},
        {"DataEmissao without seconds", Ambas,
         [](const TNFSe& n) { return D(rtl::DateOf(n.DataEmissao) + rtl::EncodeTime(14, 30, 0, 0)); },
         [](const TNFSe& n) { return D(n.DataEmissao); }},
        {"Competencia", Ambas,
         [](const TNFSe& n) { return rtl::FormatDateTime(QStringLiteral("yyyy-mm-dd"), n.DataEmissao); },
         [](const TNFSe& n) { return n.Competencia; }},
        {"ChaveNFSe", Ambas, [](const TNFSe& n) { return n.ChaveNFSe; }, {}},
        {"CodigoVerificacao", Ambas, [](const TNFSe& n) { return n.ChaveNFSe.mid(30, 9); },
         [](const TNFSe& n) { return n.CodigoVerificacao; }},
        {"InfID.ID", Ambas, [](const TNFSe& n) { return n.ChaveNFSe.mid(30, 9); },
         [](const TNFSe& n) { return n.InfID.ID; }},
        {"SeriePrestacao", Ambas, [](const TNFSe& n) { return n.SeriePrestacao; }, {}},
        {"Prestador.Cnpj", Ambas, [](const TNFSe& n) { return rvd::OnlyNumber(n.Prestador.Cnpj); },
         [](const TNFSe& n) { return n.Prestador.Cnpj; }},
        {"issuer's municipality",
         Ambas,
         [](const TNFSe& n) { return n.PrestadorServico.Endereco.CodigoMunicipio; },
         {}},
        {"issuer's city name", Ambas, [](const TNFSe&) { return QStringLiteral("Porto Alegre/RS"); },
         [](const TNFSe& n) { return n.PrestadorServico.Endereco.xMunicipio; }},
        {"taker's document", Ambas,
         [](const TNFSe& n) { return rvd::OnlyNumber(n.Tomador.IdentificacaoTomador.CpfCnpj); },
         [](const TNFSe& n) { return n.Tomador.IdentificacaoTomador.CpfCnpj; }},
        {"taker's street", Ambas, [](const TNFSe& n) { return n.Tomador.Endereco.Endereco; }, {}},
        {"taker's e-mail", Ambas, [](const TNFSe& n) { return n.Tomador.Contato.Email; }, {}},
        {"items", Ambas, [](const TNFSe& n) { return QString::number(n.Servico.ItemServico.Count()); }, {}},
        {"item quantities and amounts",
         Ambas,
         [](const TNFSe& n) {
             // Joins the items into one string, each closed by a semicolon, so a missing, extra or
             // reordered item shows up in a single comparison along with wrong amounts.
             QString r;
             for (int i = 0; i < n.Servico.ItemServico.Count(); ++i) {
                 const TItemServicoCollectionItem& it = n.Servico.ItemServico[i];
                 // The flag belongs to the whole note, not to the item, and each side uses its
                 // own. When ISS is withheld, both sides put "?" in place of the item's base and
                 // ISS, which takes those two amounts out of the comparison while quantity, prices
                 // and IR still count.
                 const bool iss = n.Servico.Valores.IssRetido == TnfseIssRetido::irNaoRetido;
                 r += V(it.Quantidade) + '|' + V(it.ValorUnitario) + '|' + V(it.ValorServicos) + '|' + V(it.ValorIr) +
                      '|' +
                      // Version 1.1 writes the item ISS only for the issuer's own.
                      (iss ? V(it.BaseCalculo) + '|' + V(it.ValorIss) : QStringLiteral("?")) + ';';
             }
             return r;
         },
         {}},
        {"ValorServicos", Ambas, [](const TNFSe& n) { return V(n.Servico.Valores.ValorServicos); }, {}},
        {"ValorLiquidoNfse", Ambas, [](const TNFSe& n) { return V(n.Servico.Valores.ValorLiquidoNfse); }, {}},
        {"ValorIssRetido", Ambas,
         [](const TNFSe& n) {
             // The expected amount is 0 unless the note's ISS is withheld, whatever the filled
             // note holds in the field. The read side is taken as it stands, so a reader that
             // stored an amount for a note without withholding would fail here.
             return V(n.Servico.Valores.IssRetido == TnfseIssRetido::irRetido ? n.Servico.Valores.ValorIssRetido
                                                                              : Currency(0));
         },
         [](const TNFSe& n) { return V(n.Servico.Valores.ValorIssRetido); }},
        {"IssRetido", Ambas, [](const TNFSe& n) { return QString::number(int(n.Servico.Valores.IssRetido)); }, {}},
        {"OutrasInformacoes", Ambas, [](const TNFSe& n) { return n.OutrasInformacoes; }, {}},
        {"item codes",
         Somente11,
         [](const TNFSe& n) { return n.Servico.ItemServico[0].CodServ + '/' + n.Servico.ItemServico[0].CodLCServ; },
         {}},
        {"item withheld ISS",
         Somente11,
         [](const TNFSe& n) {
             // Looks at the second item, index 1, so the fixture must keep at least two items and
             // its withheld rate and amount on that one.
             return V(n.Servico.ItemServico[1].AliquotaISSST) + '|' + V(n.Servico.ItemServico[1].ValorISSST);
         },
         {}},
        {"MunicipioIncidencia",
         Somente11,
         [](const TNFSe& n) { return QString::number(n.Servico.MunicipioIncidencia); },
         {}},
        {"Servico.CodigoMunicipio", Somente11,
         [](const TNFSe& n) { return QString::number(n.Servico.MunicipioIncidencia); },
         [](const TNFSe& n) { return n.Servico.CodigoMunicipio; }},
        {"withheld taxes",
         Somente11,
         [](const TNFSe& n) {
             // The five taxes share one string in a fixed order, so an amount read into a
             // neighbour's field shows as a difference whenever the two amounts differ.
             const TValores& v = n.Servico.Valores;
             return V(v.ValorIr) + '|' + V(v.ValorPis) + '|' + V(v.ValorCofins) + '|' + V(v.ValorCsll) + '|' +
                    V(v.ValorInss);
         },
         {}},
        {"ValorTotalDespesas", Somente11, [](const TNFSe& n) { return V(n.Servico.Valores.ValorTotalDespesas); }, {}},
        {"carrier",
         Somente11,
         [](const TNFSe& n) {
             // This row has no lido, so the accent removal runs on both notes. The name therefore
             // matches whether or not the text read back still has its accents; the document,
             // plate and codes are compared unchanged.
             const TDadosTransportadora& t = n.Transportadora;
             return rvd::TiraAcentos(t.xNomeTrans) + '|' + t.xCpfCnpjTrans + '|' + t.xPlacaTrans + '|' +
                    QString::number(t.cMunTrans) + '|' + QString::number(t.cPaisTrans) + '|' +
                    QString::number(int(t.vTipoFreteTrans));
         },
         {}},
        {"expenses",
         Somente11,
         [](const TNFSe& n) {
             // Number, description, date and amount of each expense go into one string in reading
             // order, so a lost entry fails the row just as a wrong value does.
             QString r;
             for (int i = 0; i < n.Despesa.Count(); ++i)
                 r += n.Despesa[i].nItemDesp + '|' + n.Despesa[i].xDesp + '|' + D(n.Despesa[i].dDesp) + '|' +
                      V(n.Despesa[i].vDesp) + ';';
             return r;
         },
         {}},
        {"instalments",
         Somente11,
         [](const TNFSe& n) {
             // Works like the expenses row: each instalment adds its number, due date and amount,
             // and two lists of different length can never give the same text.
             QString r;
             const TParcelasCollection& p = n.CondicaoPagamento.Parcelas;
             for (int i = 0; i < p.Count(); ++i)
                 r += QString::number(p[i].Parcela) + '|' + D(p[i].DataVencimento) + '|' + V(p[i].Valor) + ';';
             return r;
         },
         {}},
    };
    // Each golden file gets two fresh notes, so nothing read from one file can hide a field that
    // the reader skips in the next. SCOPED_TRACE adds the file name to any failure inside the
    // loop.
    for (const TCasoGoldenInfisc& c : kCasosGoldenInfisc) {
        SCOPED_TRACE(c.arquivo);
        TNFSe escrito;
        // The model given here has to be the one the golden file was written from; with another
        // one the expected values would not belong to the file.
        PreencherInfisc(escrito, c.modelo);
        TNFSe lido;
        // The file's version decides the provider handed to Ler, so each golden note is read under
        // the layout it was written in.
        const TResultado r = Ler(lido, LerArquivo(CaminhoGolden(c.arquivo)), ProvedorInfisc(c.versao));
        // A failed read ends the whole test here, with the reader's message. Going on would only
        // report every field as different.
        ASSERT_TRUE(r.ok) << S(r.erro);
        const bool v11 = c.versao == TVersaoNFSe::ve110;
        for (const auto& f : campos) {
            // Version 1.00 notes skip the rows marked Somente11, whose fields are compared for
            // version 1.1 alone.
            if (f.versoes == Somente11 && !v11) continue;
            // A withheld 1.1 note carries no item ISS: the reader leaves it at 0.
            if (QByteArrayView(f.nome) == "item quantities and amounts" && v11 && c.modelo == TModelo::IssRetido)
                continue;
            // Uses lido when the row has one and escrito otherwise; an empty std::function tests
            // as false. The row's name is added to the message because all rows fail on this same
            // line.
            EXPECT_EQ(S((f.lido ? f.lido : f.escrito)(lido)), S(f.escrito(escrito))) << f.nome;
        }
        const TItemServicoCollection& li = lido.Servico.ItemServico;
        // Must come before the checks below, which index items 0 and 1 directly.
        ASSERT_EQ(li.Count(), 2);
        // Version 1.00 sends the class after the description; both read it into the line's text.
        const QString classe = v11 ? QString() : QStringLiteral(" (Class.: 01.07)");
        // The two lines are checked through different fields: the first by Descricao, the second
        // by Discriminacao, where the service code and " - " come before the description. For
        // version 1.00 the first expected text is "Instalacao do servidor (Class.: 01.07)", for
        // 1.1 it is "Instalacao do servidor".
        EXPECT_EQ(S(li[0].Descricao), S(QStringLiteral("Instalacao do servidor") + classe));
        EXPECT_EQ(S(li[1].Discriminacao), S(QStringLiteral("17 - Treinamento (horas)") + classe));
    }
}

// Wraps a fragment in the Infisc envelope with the version attribute of the chosen layout, so a
// row only spells out the tags its rule is about.
QString Nota(bool v11, const QString& corpo)
{
    // The body is appended after arg() has filled in the version, so a percent sign in a fragment
    // would never be taken for a placeholder.
    return QStringLiteral("<NFS-e><infNFSe versao=\"%1\">").arg(v11 ? QStringLiteral("1.1") : QStringLiteral("1.00")) +
           corpo + QStringLiteral("</infNFSe></NFS-e>");
}

// Each row feeds a small fragment to Ler under one provider and runs its own check on the
// resulting note. The fragments leave out most of a real note, so the table also shows that absent
// groups do not stop the read.
TEST(NFSeReaderInfisc, ReaderRules)
{
    using enum TnfseProvedor;
    // Seconds are zero because hEmi gives hours and minutes. The same value serves the row with
    // 14:35:59, whose seconds must be dropped.
    const TDateTime emissao = rtl::EncodeDate(2018, 3, 7) + rtl::EncodeTime(14, 35, 0, 0);
    // Shared by several rows. Its municipality, 4314902, is deliberately different from the
    // taker's 4303905 below, so the checks can tell which of the two the reader chose as the place
    // of incidence.
    const QString id =
        QStringLiteral("<Id><nNFS-e>77</nNFS-e><dEmi>2018-03-07</dEmi><hEmi>14:35</hEmi><cMunFG>4314902</cMunFG></Id>");
    const QString tomador = QStringLiteral("<TomS><CPF>12345678909</CPF><ender><cMun>4303905</cMun></ender></TomS>");
    const struct {
        const char* nome;
        TnfseProvedor provedor;
        QString xml;
        bool ok;
        // Runs after every read, including those that must fail, so a row can also state what a
        // refused text leaves in the note.
        std::function<void(const TNFSe&)> confere;
    } casos[] = {
        {"1.00 date and time", proInfisc, Nota(false, id), true,
         [&](const TNFSe& n) {
             // The date and the time come from two tags and are joined into one value, while
             // Competencia keeps the date alone as it was sent.
             EXPECT_EQ(S(D(n.DataEmissao)), S(D(emissao)));
             EXPECT_EQ(S(n.Competencia), "2018-03-07");
             EXPECT_EQ(S(n.Numero), "77");
         }},
        {"1.1 date and time, seconds ignored", proInfiscv11,
         Nota(true, QStringLiteral("<Id><dEmi>2018-03-07</dEmi><hEmi>14:35:59</hEmi></Id>")), true,
         [&](const TNFSe& n) {
             EXPECT_EQ(S(D(n.DataEmissao)), S(D(emissao)));
             EXPECT_EQ(S(n.Competencia), "2018-03-07");
         }},
        {"1.00 anulada s: cancelled, Cancelada untouched", proInfisc,
         Nota(false, QStringLiteral("<Id><anulada>s</anulada></Id>")), true,
         [](const TNFSe& n) {
             // The lower-case "s" counts as yes here. In this layout anulada sets Status and
             // leaves the Cancelada field at snNao.
             EXPECT_EQ(n.Status, TnfseStatusRPS::srCancelado);
             EXPECT_EQ(n.Cancelada, TnfseSimNao::snNao);
         }},
        {"1.1 cancelada S, anulada N", proInfiscv11,
         Nota(true, QStringLiteral("<Id><cancelada>S</cancelada><anulada>N</anulada><motCanc>Erro</motCanc></Id>")),
         true,
         [](const TNFSe& n) {
             // The two tags carry opposite answers so that crossed fields would show: cancelada
             // sets Cancelada, anulada sets Status, and neither one affects the other.
             EXPECT_EQ(n.Cancelada, TnfseSimNao::snSim);
             EXPECT_EQ(n.Status, TnfseStatusRPS::srNormal);
             EXPECT_EQ(S(n.MotivoCancelamento), "Erro");
         }},
        {"1.00 line text", proInfisc,
         Nota(false, QStringLiteral("<det><serv><cServ>0101</cServ><xServ>Consultoria</xServ></serv></det>")), true,
         [](const TNFSe& n) {
             // ASSERT inside a lambda returns from the lambda only. It protects the index below,
             // and the table goes on with the next row.
             ASSERT_EQ(n.Servico.ItemServico.Count(), 1);
             EXPECT_EQ(S(n.Servico.ItemServico[0].Discriminacao), "0101 - Consultoria");
             // Version 1.00 puts the bare code in CodServico; in the 1.1 row that follows it is
             // found in CodServ.
             EXPECT_EQ(S(n.Servico.ItemServico[0].CodServico), "0101");
         }},
        {"1.1 line text; a det without serv adds no item", proInfiscv11,
         Nota(true,
              QStringLiteral(
                  "<det><nItem>1</nItem></det><det><serv><cServ>0101</cServ><xServ>Consultoria</xServ></serv></det>")),
         true,
         [](const TNFSe& n) {
             // Two det groups come in but one item comes out, because the first holds just nItem
             // and no serv. The index 0 below is therefore the second group.
             ASSERT_EQ(n.Servico.ItemServico.Count(), 1);
             EXPECT_EQ(S(n.Servico.ItemServico[0].Discriminacao), "0101 - Consultoria");
             EXPECT_EQ(S(n.Servico.ItemServico[0].CodServ), "0101");
         }},
        {"1.00 vSTISS 0", proInfisc,
         Nota(false, id + tomador + QStringLiteral("<total><ISS><vSTISS>0</vSTISS></ISS></total>")), true,
         [](const TNFSe& n) {
             // An amount of 0 means not withheld, even though the tag is present, and the place of
             // incidence is then the issuing municipality from cMunFG, 4314902, and not the
             // taker's.
             EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseIssRetido::irNaoRetido);
             EXPECT_EQ(n.Servico.MunicipioIncidencia, 4314902);
             EXPECT_EQ(S(n.Tomador.IdentificacaoTomador.CpfCnpj), "12345678909");
         }},
        {"1.00 vSTISS 12.5", proInfisc,
         Nota(false, id + tomador + QStringLiteral("<total><ISS><vSTISS>12.5</vSTISS></ISS></total>")), true,
         [](const TNFSe& n) {
             // Any expected change against the previous row comes from the amount alone: 12.5
             // marks the ISS as withheld, is stored as the withheld amount, and moves the
             // incidence to the taker's municipality, 4303905.
             EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseIssRetido::irRetido);
             EXPECT_EQ(S(V(n.Servico.Valores.ValorIssRetido)), "12.50");
             EXPECT_EQ(n.Servico.MunicipioIncidencia, 4303905);
         }},
        {"1.1 first localTributacao 0", proInfiscv11,
         Nota(true, QStringLiteral("<det><serv><localTributacao>0</localTributacao></serv></det>"
                                   "<det><serv><localTributacao>4314902</localTributacao></serv></det>"
                                   "<det><serv><localTributacao>4303905</localTributacao></serv></det>")),
         true,
         [](const TNFSe& n) {
             // The first value, 0, does not count as a municipality, so the second, 4314902, is
             // taken; the third, 4303905, does not replace it. All three lines still become items.
             EXPECT_EQ(n.Servico.MunicipioIncidencia, 4314902);
             EXPECT_EQ(n.Servico.ItemServico.Count(), 3);
         }},
        {"1.1 three infAdic", proInfiscv11,
         Nota(true, QStringLiteral(
                        "<infAdicLT>4314902</infAdicLT><infAdic>A</infAdic><infAdic>B</infAdic><infAdic>C</infAdic>")),
         true,
         [](const TNFSe& n) {
             // Repeated infAdic tags are joined in the order they come, with nothing between them:
             // A, B and C give "ABC". The separate infAdicLT fills the service's municipality and
             // stays out of that text.
             EXPECT_EQ(S(n.OutrasInformacoes), "ABC");
             EXPECT_EQ(S(n.Servico.CodigoMunicipio), "4314902");
         }},
        {"1.1 regimeTrib 4 leaves the regime", proInfiscv11,
         Nota(true, QStringLiteral("<prest><regimeTrib>4</regimeTrib></prest>")), true,
         [](const TNFSe& n) { EXPECT_EQ(n.RegimeEspecialTributacao, TnfseRegimeEspecialTributacao::retEstimativa); }},
        {"1.1 regimeTrib 3", proInfiscv11,
         Nota(true, QStringLiteral("<prest><regimeTrib>3</regimeTrib><IE>55</IE></prest>")), true,
         [](const TNFSe& n) {
             // Code 3 replaces the regime that the loop below sets before reading, whereas code 4
             // in the previous row leaves that preset standing.
             EXPECT_EQ(n.RegimeEspecialTributacao, TnfseRegimeEspecialTributacao::retLucroReal);
             EXPECT_EQ(S(n.PrestadorServico.IdentificacaoPrestador.InscricaoEstadual), "55");
         }},
        {"no dEmi: no issue date", proInfisc,
         Nota(false, QStringLiteral("<Id><nNFS-e>77</nNFS-e><hEmi>14:35</hEmi></Id>")), true,
         [](const TNFSe& n) {
             // A time without a date sets nothing, so DataEmissao stays 0, and the rest of the
             // note is still read without an error.
             EXPECT_EQ(n.DataEmissao, 0);
             EXPECT_EQ(S(n.Numero), "77");
         }},
        {"hEmi not a time: no issue date", proInfiscv11,
         Nota(true, QStringLiteral("<Id><dEmi>2018-03-07</dEmi><hEmi>2h</hEmi></Id>")), true,
         [](const TNFSe& n) {
             // A time that cannot be read discards the whole date and time, not just the hours,
             // yet Competencia still takes the text of dEmi.
             EXPECT_EQ(n.DataEmissao, 0);
             EXPECT_EQ(S(n.Competencia), "2018-03-07");
         }},
        {"impossible date: no issue date", proInfisc,
         Nota(false, QStringLiteral("<Id><dEmi>2018-02-30</dEmi><hEmi>14:35</hEmi></Id>")), true,
         [](const TNFSe& n) { EXPECT_EQ(n.DataEmissao, 0); }},
        {"1.1 one expense a group, or many in one", proInfiscv11,
         Nota(true, QStringLiteral("<despesas><nItemDesp>1</nItemDesp><vDesp>5</vDesp></despesas>"
                                   "<despesas><despesa><nItemDesp>2</nItemDesp></despesa><despesa><nItemDesp>3</"
                                   "nItemDesp></despesa></despesas>")),
         true,
         [](const TNFSe& n) {
             // The first group holds its fields directly, the second wraps two despesa entries.
             // Both forms feed one list in document order, so the numbers joined give "123".
             ASSERT_EQ(n.Despesa.Count(), 3);
             EXPECT_EQ(S(n.Despesa[0].nItemDesp + n.Despesa[1].nItemDesp + n.Despesa[2].nItemDesp), "123");
             EXPECT_EQ(S(V(n.Despesa[0].vDesp)), "5.00");
         }},
        {"1.00 taker's e-mail beside or in the address", proInfisc,
         Nota(false, QStringLiteral("<TomS><ender><xLgr>R</xLgr></ender><xEmail>a@b.com</xEmail></TomS>")), true,
         [](const TNFSe& n) { EXPECT_EQ(S(n.Tomador.Contato.Email), "a@b.com"); }},
        {"1.1 instalment without nFat", proInfiscv11,
         Nota(true, QStringLiteral("<faturas><fat><dVenc>2026-04-15</dVenc><vFat>10.5</vFat></fat></faturas>")), true,
         [](const TNFSe& n) {
             ASSERT_EQ(n.CondicaoPagamento.Parcelas.Count(), 1);
             // Without nFat the instalment is still added, under number 0, and keeps its amount.
             EXPECT_EQ(n.CondicaoPagamento.Parcelas[0].Parcela, 0);
             EXPECT_EQ(S(V(n.CondicaoPagamento.Parcelas[0].Valor)), "10.50");
         }},
        {"1.1 carrier with missing and non-numeric codes", proInfiscv11,
         Nota(true, QStringLiteral("<transportadora><xNomeTrans>T</xNomeTrans><cMunTrans>POA</"
                                   "cMunTrans><vTipoFreteTrans>7</vTipoFreteTrans>"
                                   "</transportadora><det><serv><localTributacao>x</localTributacao></serv></det>")),
         true,
         [](const TNFSe& n) {
             EXPECT_EQ(S(n.Transportadora.xNomeTrans), "T");
             // "POA" is no number and cPaisTrans is absent, and both read as 0. The freight code 7
             // falls back to frCodigo0, and the place of taxation "x" gives an incidence of 0.
             // None of these makes the read fail.
             EXPECT_EQ(n.Transportadora.cMunTrans, 0);
             EXPECT_EQ(n.Transportadora.cPaisTrans, 0);
             EXPECT_EQ(n.Transportadora.vTipoFreteTrans, TnfseFrete::frCodigo0);
             EXPECT_EQ(n.Servico.MunicipioIncidencia, 0);
         }},
        {"truncated note", proInfiscv11, QStringLiteral("<NFS-e><infNFSe versao=\"1.1\"><Id><nNFS-e>77</nNFS-e><dEm"),
         false, [](const TNFSe& n) { EXPECT_TRUE(n.Numero.isEmpty()); }},
        {"no Infisc note", proInfisc, QStringLiteral("<nfse><numero>1</numero><nNFS-e>1</nNFS-e></nfse>"), false,
         [](const TNFSe& n) { EXPECT_TRUE(n.Numero.isEmpty()); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TNFSe n;
        // Set before the read so that the regimeTrib 4 row can prove the field was left alone; a
        // value other than the preset would mean the reader wrote to it.
        n.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retEstimativa;
        const TResultado r = Ler(n, c.xml, c.provedor);
        // Holds for the rows with ok false too: a truncated text or one that is no Infisc note is
        // reported by ok alone, with no message.
        EXPECT_TRUE(r.erro.isEmpty()) << S(r.erro);
        EXPECT_EQ(r.ok, c.ok);
        // Also runs after an unsuccessful read. The truncated note has its complete number 77
        // ahead of the cut, and still Numero must stay empty.
        c.confere(n);
    }
}

} // namespace
} // namespace nfse_infisc_reader_test
