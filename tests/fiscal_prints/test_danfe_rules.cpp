// The rules of the portrait DANFE free of the report: status and protocol texts, numbers, row
// heights, duplicates and tax columns, font rules, item columns, item cells and the cut of the
// additional information.

#include "DanfeDocs.h"
#include "fiscal/nfe/component/RvdNFe.h"
#include "fiscal/prints/DANFeRLRetratoRules.h"
#include "fiscal/prints/RvdNFeDANFeRL.h"
#include "platform/report/QRPdfInfo.h"

using namespace dfe;
using namespace dfe::danfe;

// Every row starts from the same authorised document and changes the answer code, the emission
// type or the cancelled flag, so the table shows which of them decides the texts. A filled
// protocol argument replaces the number and moment of the document, as in the 999 row.
TEST(DanfeStatus, TextsByAnswerEmissionAndCancellation)
{
    const struct {
        const char* caso;
        int cStat;
        TdfeTipoEmissao tpEmis;
        bool cancelada;
        const char* protocolo;
        const char* banner;
        const char* status;
        bool linha;
        const char* legenda;
        const char* valor;
    } casos[] = {
        {"autorizada", 100, teNormal, false, "", "", "", true, "PROTOCOLO DE AUTORIZAÇÃO DE USO",
         "135240000012345 05/03/2024 10:25:30"},
        {"protocolo informado", 100, teNormal, false, "999 01/01/2024", "", "", true, "PROTOCOLO DE AUTORIZAÇÃO DE USO",
         "999 01/01/2024"},
        {"denegada", 302, teNormal, false, "", "NF-e DENEGADA", "NF-e DENEGADA", true, "PROTOCOLO DE DENEGAÇÃO DE USO",
         "135240000012345 05/03/2024 10:25:30"},
        {"cancelada", 100, teNormal, true, "", "NF-e CANCELADA", "NF-e CANCELADA", true,
         "PROTOCOLO DE HOMOLOGAÇÃO DE CANCELAMENTO", "135240000012345 05/03/2024 10:25:30"},
        {"cancelamento homologado", 135, teNormal, false, "", "", "NF-e CANCELADA", true,
         "PROTOCOLO DE HOMOLOGAÇÃO DE CANCELAMENTO", "135240000012345 05/03/2024 10:25:30"},
        {"não enviada", 0, teNormal, false, "", "", "NF-E NÃO ENVIADA PARA SEFAZ", false, "", ""},
        {"rejeitada", 539, teNormal, false, "", "", "Rejeicao de teste", false, "", ""},
        {"DPEC sem protocolo", 0, teDPEC, false, "", "", "", true, "NÚMERO DE REGISTRO DO EPEC", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        nfe::TNFe n;
        danfetest::Autorizada(n);
        n.procNFe.cStat = c.cStat;
        // The reason text is set for all rows, but only the rejected one (539) may print it. The
        // other expected texts prove that it does not leak into them.
        n.procNFe.xMotivo = QStringLiteral("Rejeicao de teste");
        n.Ide.tpEmis = c.tpEmis;
        if (c.tpEmis == teDPEC) n.procNFe.nProt.clear();
        const TStatusTexts s = StatusTexts(n, c.cancelada, QString::fromUtf8(c.protocolo), QString());
        EXPECT_EQ(s.Banner, QString::fromUtf8(c.banner));
        EXPECT_EQ(s.StatusText, QString::fromUtf8(c.status));
        EXPECT_EQ(s.ProtocolLine, c.linha);
        if (c.linha) {
            EXPECT_EQ(s.ProtocolCaption, QString::fromUtf8(c.legenda));
            EXPECT_EQ(s.ProtocolValue, QString::fromUtf8(c.valor));
        }
    }
}

// One document is carried through several states, and what an earlier step sets stays set: the
// answer code 0 holds to the end. Moving a block changes what the later ones test.
TEST(DanfeStatus, ContingencyDataAndNotices)
{
    nfe::TNFe n;
    danfetest::Autorizada(n);
    n.Ide.tpEmis = teFSDA;
    n.procNFe.cStat = 0;
    const QString codigo = TRvdNFe::GerarChaveContingencia(n);
    // The contingency code has 36 characters against the 44 of an access key, yet the same
    // FormatAccessKey groups it for print. The test stops here on another length, since the texts
    // below are built on this code.
    ASSERT_EQ(codigo.size(), 36);
    TStatusTexts s = StatusTexts(n, false, QString(), codigo);
    EXPECT_TRUE(s.ProtocolLine);
    EXPECT_EQ(s.ProtocolCaption, "DADOS DA NF-E");
    EXPECT_EQ(s.ProtocolValue, FormatAccessKey(codigo));
    EXPECT_TRUE(s.SecondBarcode);
    EXPECT_EQ(s.SecondBarcodeText, codigo);
    EXPECT_TRUE(s.ContingencyBand);
    EXPECT_EQ(s.ContingencyNotice, "DANFE em Contingência - Impresso em decorrência de problemas técnicos");
    EXPECT_EQ(s.ContingencyLine, "") << "no entry moment or reason: the line stays empty";

    n.Ide.dhCont = danfetest::kEmissao;
    n.Ide.xJust = QStringLiteral("SEFAZ FORA DO AR POR MAIS DE UMA HORA");
    s = StatusTexts(n, false, QString(), codigo);
    EXPECT_EQ(s.ContingencyLine, "Data / Hora da entrada em contingência: 05/03/2024 10:20:30 Motivo contingência: "
                                 "SEFAZ FORA DO AR POR MAIS DE UMA HORA");

    n.Ide.tpEmis = teDPEC;
    n.procNFe.nProt.clear();
    s = StatusTexts(n, false, QStringLiteral("REG-77"), QString());
    EXPECT_EQ(s.ContingencyNotice,
              "DANFE impresso em contingência - DPEC regularmente recebida pela Receita Federal do Brasil");
    EXPECT_EQ(s.ProtocolValue, "REG-77");
    EXPECT_TRUE(s.Notices[0] && s.Notices[1] && !s.Notices[2]);
    // A protocol number is enough to end the contingency texts: the emission type is still teDPEC
    // and the answer code still 0, but the band goes and the ordinary authorisation caption
    // returns.
    n.procNFe.nProt = QStringLiteral("135");
    s = StatusTexts(n, false, QString(), QString());
    EXPECT_FALSE(s.ContingencyBand);
    EXPECT_EQ(s.ProtocolCaption, "PROTOCOLO DE AUTORIZAÇÃO DE USO");
}

TEST(DanfeKeyBox, NumbersDatesAndKeyFit)
{
    EXPECT_EQ(NumeroTexto(1234), "Nº 000001234");
    EXPECT_EQ(SerieTexto(1), "SÉRIE 001");
    EXPECT_EQ(PaginaTexto(1, 3), "FL. 1/3");
    nfe::TNFe n;
    danfetest::Autorizada(n);
    EXPECT_EQ(DataSaida(n), "05/03/2024");
    EXPECT_EQ(HoraSaida(n), "11:20:30");
    n.Ide.dSaiEnt = rtl::EncodeDate(2024, 3, 6);
    EXPECT_EQ(HoraSaida(n), "") << "midnight prints no time";
    n.Ide.dSaiEnt = 0;
    EXPECT_EQ(DataSaida(n), "");
    // In version 2.0 the leaving time comes from its own field, hSaiEnt, so it prints although
    // dSaiEnt is still 0 from the step above.
    n.infNFe.SetVersao(2.0);
    n.Ide.hSaiEnt = rtl::EncodeTime(8, 15, 0, 0);
    EXPECT_EQ(HoraSaida(n), "08:15:00");

    // The key shrinks a point at a time until it fits the 311-wide box.
    const auto width = [](double size) { return size * 30; };
    EXPECT_EQ(KeyFontSize(12, 3, width), 9);
    // At 30 units a point, size 8 measures 240, which is within 311, so the starting size comes
    // back unchanged. The measure is passed in as a function, which keeps installed fonts out of
    // the result.
    EXPECT_EQ(KeyFontSize(8, 3, width), 8);
}

TEST(DanfeLayout, RowHeightsDuplicatesAndTaxColumns)
{
    // The frames follow the row height given first. The recipient frame is three rows plus 2, so
    // 92 at 30 and 122 at 40; the issuer grid is two rows plus 1, so 61 at 30 and 81 at 40.
    const TRowHeights r30 = RowHeights(30, 10, 1, 12);
    EXPECT_EQ(r30.RecipientFrame, 92);
    EXPECT_EQ(r30.IssuerBand, 61 + 117 + 2);
    const TRowHeights r40 = RowHeights(40, 10, 3, 12);
    EXPECT_EQ(r40.IssuerGridFrame, 81);
    EXPECT_EQ(r40.RecipientFrame, 122);
    EXPECT_EQ(r40.RecipientBand, 11 + 122 + 2);
    EXPECT_EQ(r40.InvoiceFrame, 41);
    EXPECT_EQ(r40.TaxFrame, 81);
    EXPECT_EQ(r40.TaxTotalBackground, 39);
    EXPECT_EQ(r40.TransportFrame, 121 + 2 * 12) << "three volumes add two label rows";

    const struct {
        int duplicatas, linhas, moldura, faixa;
    } dup[] = {{1, 1, 27, 44}, {4, 1, 27, 44}, {5, 2, 40, 57}, {60, 15, 209, 226}, {61, 15, 209, 226}};
    // Four duplicates share a row, and the rows stop at 15. The frame is 13 a row plus 14 and the
    // band 17 more: five duplicates need 2 rows, so 40 and 57. With 61 the sizes stay those of 60.
    for (const auto& d : dup) {
        SCOPED_TRACE(d.duplicatas);
        EXPECT_EQ(DuplicateRows(d.duplicatas), d.linhas);
        EXPECT_EQ(DuplicateFrameHeight(d.duplicatas), d.moldura);
        EXPECT_EQ(DuplicateBandHeight(d.duplicatas), d.faixa);
    }

    const std::vector<TTaxColumn> com = TaxRowColumns(true);
    const std::vector<TTaxColumn> sem = TaxRowColumns(false);
    const int divCom[] = {0, 112, 228, 344, 460, 573};
    // Index 4 is the column hidden without the flag. Its -1 is never compared, because the loop
    // skips the divider there.
    const int divSem[] = {0, 141, 285, 429, -1, 573};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(com[size_t(i)].Divider, divCom[i]);
        EXPECT_TRUE(com[size_t(i)].Visible);
        EXPECT_EQ(sem[size_t(i)].Visible, i != 4);
        if (i != 4) { EXPECT_EQ(sem[size_t(i)].Divider, divSem[i]); }
        EXPECT_EQ(com[size_t(i)].CaptionLeft, divCom[i] + 3);
        EXPECT_EQ(com[size_t(i)].ValueLeft, divCom[i] + 7);
    }
    // The value width is the column less 10: 112 gives 102 in the first. In column 1 the step from
    // 112 to 228 is 116, less 1 for the divider, so 115 and then 105. Without the hidden column,
    // 429 to 573 gives 143 and then 133.
    EXPECT_EQ(com[0].ValueWidth, 102);
    EXPECT_EQ(com[1].ValueWidth, 105) << "columns 115 wide";
    EXPECT_EQ(sem[1].ValueWidth, 133) << "columns 143 wide";
    EXPECT_EQ(sem[3].ValueWidth, 133) << "the hidden column gives its room to its left neighbour";
}

// The base is Arial 6 and the configured size 8, so a result of 6 means the base size was kept.
// Courier New has its own rules: values print at 7 instead of 8, items at 5 and moved up by 1, and
// even memos change family, which they do not under Times New Roman.
TEST(DanfeLayout, FontRulesByFamilyAndTag)
{
    TFonte fonte;
    fonte.TamanhoFonteDemaisCampos = 8;
    TQRFont base;
    base.Name = QStringLiteral("Arial");
    base.Size = 6;
    const struct {
        TNomeFonte nome;
        int tag;
        const char* familia;
        double tamanho;
        int desloca;
    } casos[] = {
        {nfTimesNewRoman, tagValor, "Times New Roman", 8, 0},
        {nfTimesNewRoman, tagMemo, "Arial", 6, 0},
        {nfArial, tagLegenda, "Arial", 6, 0},
        {nfCourierNew, tagValor, "Courier New", 7, 0},
        {nfCourierNew, tagLegenda, "Courier New", 6, 0},
        {nfCourierNew, tagItem, "Courier New", 5, -1},
        {nfCourierNew, tagOutros, "Courier New", 5, 0},
        {nfCourierNew, tagMemo, "Courier New", 6, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.nome) + "/" + std::to_string(c.tag));
        fonte.Nome = c.nome;
        const TFontRuleResult r = ApplyFontRule(base, c.tag, fonte);
        EXPECT_EQ(r.Font.Name, QString::fromUtf8(c.familia));
        EXPECT_EQ(r.Font.Size, c.tamanho);
        EXPECT_EQ(r.TopDelta, c.desloca);
    }
    // The family is still the Courier New of the last row. Bold reaches the values and leaves the
    // captions alone.
    fonte.Negrito = true;
    EXPECT_TRUE(ApplyFontRule(base, tagValor, fonte).Font.Bold);
    EXPECT_FALSE(ApplyFontRule(base, tagLegenda, fonte).Font.Bold);
    EXPECT_EQ(ValueFieldWidth(100, true, 10), 90) << "PDF: left-aligned values 10 narrower";
    EXPECT_EQ(ValueFieldWidth(100, false, 10), 100);
    EXPECT_EQ(ValueFieldWidth(100, true, 0), 100);
}

TEST(DanfeItems, ColumnsCaptionsAndCodeWidth)
{
    const TItemColumns sem = LayoutItemColumns(false);
    EXPECT_EQ(sem.QuantityWidth, 60);
    EXPECT_EQ(sem.UnitWidth, 60);
    EXPECT_EQ(sem.TotalWidth, 66);
    EXPECT_EQ(sem.TotalLeft + sem.TotalWidth, 553);
    EXPECT_EQ(sem.QuantityCaption, "QUANTIDADE");
    EXPECT_TRUE(sem.UnitUpperVisible);
    EXPECT_EQ(sem.UnitLowerCaption, "UNITÁRIO");
    EXPECT_FALSE(sem.TotalUpperVisible);
    EXPECT_EQ(sem.TotalLowerCaption, "VALOR TOTAL");
    const TItemColumns com = LayoutItemColumns(true);
    EXPECT_EQ(com.QuantityWidth, 45);
    EXPECT_EQ(com.QuantityCaption, "QUANT.");
    EXPECT_EQ(com.TotalLowerCaption, "TOTAL");

    const struct {
        int largura;
        bool duasLinhas;
        const char* codigo;
        const char* descricao;
    } casos[] = {{54, true, "CÓDIGO DO PROD. / SERV.", "DESCRIÇÃO DO PRODUTO / SERVIÇO"},
                 {80, true, "CÓDIGO DO PROD. / SERV.", "DESCRIÇÃO DO PRODUTO / SERVIÇO"},
                 {120, false, "CÓDIGO DO PRODUTO / SERVIÇO", "DESCRIÇÃO DO PRODUTO / SERVIÇO"},
                 {170, false, "CÓDIGO DO PRODUTO / SERVIÇO", "DESCR. PROD. / SERV."}};
    // Code and description share a stretch that ends at 243 - 22 = 221, so what one gains the
    // other loses. At 54 the description starts at 56 and keeps 165. At 170 it is narrow enough to
    // need the short caption, while the code caption then fits on one line.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.largura);
        const TCodeDescription cd = CodeDescription(c.largura);
        EXPECT_EQ(cd.CodeTwoLines, c.duasLinhas);
        EXPECT_EQ(cd.CodeCaption, QString::fromUtf8(c.codigo));
        EXPECT_EQ(cd.DescCaption, QString::fromUtf8(c.descricao));
        EXPECT_LE(1 + cd.CodeWidth, cd.RowDescLeft) << "the code cell does not overlap the description";
        EXPECT_EQ(cd.RowDescLeft + cd.RowDescWidth, 243 - 22);
    }
    EXPECT_EQ(CodeDescription(54).RowDescLeft, 56);
    EXPECT_EQ(CodeDescription(54).RowDescWidth, 165);
}

TEST(DanfeItems, CellsByPrintOptions)
{
    TRvdNFeDANFeRL danfe;
    nfe::TNFe n;
    // The document is created with no items, so that indexes 0 and 1 are the two added below: 1 x
    // 100 with 10 off, and 2 x 50 with 10 off.
    danfetest::Autorizada(n, 1234, 0);
    danfetest::Item(n, 1, 1, 100, 10);
    danfetest::Item(n, 2, 2, 50, 10);
    n.Det[1].infAdProd = QStringLiteral("LOTE 12; VALIDADE 2025");

    THeaderCaptions h = SetItemHeaderCaptions(danfe, n);
    EXPECT_EQ(h.Cst, "CST");
    EXPECT_EQ(h.TotalLower, "DESCONTO");
    EXPECT_EQ(h.DiscountLower, "LÍQUIDO");
    // With the net total on, the two money cells change roles to match the captions above: Total
    // carries the discount of 10 and Desconto the net value, 100 - 10 = 90.
    TItemCells c = ItemCells(danfe, n, 0);
    EXPECT_EQ(c.Total, "10,00") << "net total: the total column shows the discount";
    EXPECT_EQ(c.Desconto, "90,00");
    EXPECT_EQ(c.CST, "000");

    danfe.ImprimeDescPorPercentual = true;
    // This call also changes the component, so it has to run before ItemCells: it turns
    // ImprimeTotalLiquido off. The second item then shows its gross 2 x 50 = 100 and its discount
    // as 10 percent of that.
    h = SetItemHeaderCaptions(danfe, n);
    EXPECT_EQ(h.DiscountUpper, "PERC.(%)");
    EXPECT_FALSE(danfe.ImprimeTotalLiquido) << "the percentage switches the net total off on the component";
    c = ItemCells(danfe, n, 1);
    EXPECT_EQ(c.Desconto, "10,00");
    EXPECT_EQ(c.Total, "100,00");
    EXPECT_EQ(ItemAdditionalInfoText(n.Det[1].infAdProd), "LOTE 12\r\n VALIDADE 2025");

    // The issuer's regime chooses the code. Under Simples Nacional the cell joins the origin digit
    // 0 and CSOSN 102 into 0102, where the first check had the three-digit CST 000.
    n.Emit.CRT = crtSimplesNacional;
    n.Det[0].Imposto.ICMS.CSOSN = csosn102;
    EXPECT_EQ(SetItemHeaderCaptions(danfe, n).Cst, "CSOSN");
    EXPECT_EQ(ItemCells(danfe, n, 0).CST, "0102");

    danfe.ImprimeValor = iuComercialETributavel;
    n.Det[0].Prod.uTrib = QStringLiteral("KG");
    n.Det[0].Prod.qTrib = rtl::Currency(12.5);
    c = ItemCells(danfe, n, 0);
    EXPECT_EQ(c.Unidade.split("\r\n").size(), 2);
    EXPECT_EQ(c.Quantidade.split("\r\n").size(), 2);
    EXPECT_EQ(c.ValorUnitario.split("\r\n").size(), 2);

    danfe.AlternaCoresProdutos = true;
    for (int i = 3; i <= 5; ++i) danfetest::Item(n, i, 1, 1);
    QList<bool> sombreadas;
    for (int i = 0; i < 5; ++i) sombreadas << ItemCells(danfe, n, i).Shaded;
    EXPECT_EQ(sombreadas, (QList<bool>{false, true, false, true, false}));
}

TEST(DanfeAdditionalInfo, CutAtTheLastBlankThatFits)
{
    const auto cabe = [](int n) { return [n](const QString& t) { return t.size() <= n; }; };
    // "um dois" has 7 characters and "um dois tres" 12, so with room for 11 the cut falls after
    // "dois". The blank at the cut goes to neither part.
    TAdditionalSplit s = SplitAdditionalInfo(QStringLiteral("um dois tres quatro"), false, cabe(11));
    EXPECT_TRUE(s.Continuation);
    EXPECT_EQ(s.Footer, "um dois");
    EXPECT_EQ(s.Rest, "tres quatro");
    s = SplitAdditionalInfo(QStringLiteral("curto"), false, cabe(12));
    EXPECT_FALSE(s.Continuation);
    EXPECT_EQ(s.Footer, "curto");
    s = SplitAdditionalInfo(QStringLiteral("semnenhumespacoaqui"), false, cabe(5));
    EXPECT_TRUE(s.Continuation);
    EXPECT_EQ(s.Footer, "");
    EXPECT_EQ(s.Rest, "semnenhumespacoaqui") << "no blank: the whole text continues";
    // With the second argument true the fit test has no say: room for 3 characters cuts nothing.
    s = SplitAdditionalInfo(QStringLiteral("um dois tres quatro"), true, cabe(3));
    EXPECT_FALSE(s.Continuation) << "the box grows instead";
}
