/*
 * Checks the in-memory NF-e model on its own, with no reader or writer involved. It pins how the
 * version number is read back and turned into its attribute text, which values a fresh document
 * and fresh list entries start with, and how the lists grow and reject indexes. The reading code
 * relies on these starting values wherever the input leaves a field out.
 */
#include "fiscal/nfe/model/dfeNFe.h"

#include <gtest/gtest.h>

using namespace nfe;

TEST(TNFeModelTest, VersionReadsAsTwoWhenNotSet)
{
    TNFe n;
    const struct {
        double versao;
        double lida;
        const char* texto;
    } casos[] = {
        {0, 2.0, "versao=\"2.00\""},  {4, 4.0, "versao=\"4.00\""}, {3.1, 3.1, "versao=\"3.10\""},
        {-1, 2.0, "versao=\"2.00\""}, {2, 2.0, "versao=\"2.00\""},
    };
    // One document goes through all the rows, so a value set earlier must not survive: -1 after
    // 3.1 has to read as 2.0. The attribute text has two decimals, as 3.1 gives 3.10.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.versao);
        n.infNFe.SetVersao(c.versao);
        EXPECT_DOUBLE_EQ(n.infNFe.Versao(), c.lida);
        EXPECT_EQ(n.infNFe.VersaoStr(), c.texto);
    }
}

TEST(TNFeModelTest, ConstructorDefaults)
{
    TNFe n;
    EXPECT_EQ(n.Emit.EnderEmit.cPais, 1058);
    EXPECT_EQ(n.Emit.EnderEmit.xPais, "BRASIL");
    EXPECT_EQ(n.Dest.EnderDest.cPais, 1058);
    EXPECT_EQ(n.Dest.EnderDest.xPais, "BRASIL");
    EXPECT_EQ(n.Emit.CRT, crtRegimeNormal);
    EXPECT_EQ(n.Det.Count(), 0);
    EXPECT_EQ(n.pag.Count(), 0);
    EXPECT_EQ(n.Ide.NFref.Count(), 0);
    EXPECT_EQ(n.pag.vTroco, Currency());
    EXPECT_TRUE(n.procNFe.nProt.isEmpty());
    EXPECT_EQ(n.Ide.tpAmb, taProducao);

    TDetCollectionItem& item = n.Det.New();
    EXPECT_EQ(item.Prod.indEscala, ieNenhum);
    EXPECT_EQ(item.Prod.IndTot, itSomaTotalNFe);
    EXPECT_EQ(item.Imposto.ICMS.CST, cst00);
    EXPECT_EQ(item.Imposto.ICMS.vBC, Currency());
    EXPECT_EQ(item.Prod.vUnCom, 0.0);
    EXPECT_EQ(n.pag.New().indPag, ipNenhum);
    EXPECT_EQ(XMUN_EXTERIOR, "EXTERIOR");
    EXPECT_EQ(UF_EXTERIOR, "EX");
    EXPECT_EQ(CMUN_EXTERIOR, 9999999);
}

TEST(TNFeModelTest, CollectionsAppendInOrderAndCheckTheIndex)
{
    TNFe n;
    TNFrefCollectionItem& a = n.Ide.NFref.New();
    a.refNFe = "1";
    TNFrefCollectionItem& b = n.Ide.NFref.Add();
    b.refNFe = "2";
    // Fifty more entries on top of two give the 52 checked below and make the list grow while a
    // and b are still held.
    for (int i = 0; i < 50; ++i) n.Ide.NFref.New();
    EXPECT_EQ(n.Ide.NFref.Count(), 52);
    // Comparing addresses, not contents, proves that a reference returned by New stays valid after
    // later additions. Code that fills an entry through such a reference depends on it.
    EXPECT_EQ(&n.Ide.NFref.Items(0), &a); // earlier items keep their place as the list grows
    EXPECT_EQ(n.Ide.NFref[1].refNFe, "2");

    TDetCollectionItem& det = n.Det.New();
    det.Prod.DI.New().adi.New().nAdicao = 7;
    EXPECT_EQ(n.Det[0].Prod.DI[0].adi[0].nAdicao, 7);

    // Runs one access and returns the message of the list error, or "sem erro" when nothing is
    // raised, so a missing check shows up as a plain text difference.
    const auto indiceInvalido = [](auto&& acesso) {
        try {
            acesso();
        } catch (const EListError& e) {
            return e.Message();
        }
        return QStringLiteral("sem erro");
    };
    // With 52 entries the last valid index is 51, so 52 is the first one refused.
    EXPECT_EQ(indiceInvalido([&] { n.Ide.NFref.Items(52); }), "Índice da lista fora dos limites (52)");
    EXPECT_EQ(indiceInvalido([&] { n.Det.Items(-1); }), "Índice da lista fora dos limites (-1)");
    EXPECT_EQ(indiceInvalido([&] { n.autXML[0]; }), "Índice da lista fora dos limites (0)");
    EXPECT_EQ(indiceInvalido([&] { n.Det[0].Prod.DI[0].adi[1]; }), "Índice da lista fora dos limites (1)");
}
