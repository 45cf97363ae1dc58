#include "fiscal/nfe/reader/dfeLayoutTXT.h"

#include <QStringList>

namespace nfe {

namespace {

// Field names end with "¨" so that a name never matches the start of a longer one.
const QChar kFimCampoLayout(0x00A8);

class TLayoutTxtBuilder {
  public:
    explicit TLayoutTxtBuilder(QString& texto) : FTexto(texto) {}

    // campos: names separated by ","; empty for a record without fields.
    void operator()(const char* grupo, const char* registro, const QByteArray& campos = QByteArray()) {
        QString linha = QLatin1Char('<') + QLatin1String(grupo) + QStringLiteral("> ") + QLatin1String(registro);
        const QStringList nomes = QString::fromLatin1(campos).split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString& nome : nomes)
            linha += QLatin1Char('|') + nome.trimmed() + kFimCampoLayout;
        AddLayoutLine(FTexto, linha);
    }

  private:
    QString& FTexto;
};

} // namespace

void AddLayoutLine(QString& Texto, const QString& Linha) {
    Texto += Linha.toUpper() + QStringLiteral("\n\r");
}

QString NFeTxtLayoutText(const QString& Versao) {
    int v = 0;
    if (Versao == QLatin1String("1.10")) v = 1;
    else if (Versao == QLatin1String("2.00")) v = 2;
    else if (Versao == QLatin1String("3.10")) v = 3;
    else if (Versao == QLatin1String("4.00")) v = 4;
    if (v == 0) return QString();

    QString texto;
    TLayoutTxtBuilder L(texto);

    // The header rides with the ide group in every version, so the rendering always starts with it.
    AddLayoutLine(texto, QStringLiteral("<B01> NOTA FISCAL|1"));
    AddLayoutLine(texto, QStringLiteral("<B01> A|") + Versao + QStringLiteral("|^id^"));

    if (v == 4)
        L("B01", "B", "cUF, cNF, NatOp, mod, serie, nNF, dhEmi, dhSaiEnt, tpNF, idDest, cMunFG, tpImp, tpEmis, CDV, "
                      "tpAmb, finNFe, indFinal, indPres, procEmi, verProc, dhCont, xJust");
    else if (v == 3)
        L("B01", "B", "cUF, cNF, NatOp, indPag, mod, serie, nNF, dhEmi, dhSaiEnt, tpNF, idDest, cMunFG, tpImp, "
                      "tpEmis, CDV, tpAmb, finNFe, indFinal, indPres, procEmi, verProc, dhCont, xJust");
    else if (v == 2)
        L("B01", "B", "cUF, cNF, NatOp, indPag, mod, serie, nNF, dEmi, dSaiEnt, hSaiEnt, tpNF, cMunFG, TpImp, "
                      "TpEmis, CDV, TpAmb, FinNFe, ProcEmi, VerProc, dhCont, xJust");
    else
        L("B01", "B", "cUF, cNF, NatOp, indPag, mod, serie, nNF, dEmi, dSaiEnt, tpNF, cMunFG, TpImp, TpEmis, CDV, "
                      "TpAmb, FinNFe, ProcEmi, VerProc");

    if (v >= 3) {
        L("BA", "BA02", "refNFe");
        L("BA03", "BA03", "cUF, AAMM, CNPJ, Mod, serie, nNF");
        L("BA10", "BA10", "cUF, AAMM, IE, Mod, serie, nNF, refCTe");
        L("BA13", "BA13", "CNPJ");
        L("BA14", "BA14", "CPF");
        L("BA20", "BA20", "mod, nECF, nCOO");
    } else {
        L("B12a", "B13", "refNFe");
        L("B14", "B14", "cUF, AAMM, CNPJ, Mod, serie, nNF");
        if (v == 2) {
            L("B20a", "B20a", "cUF, AAMM, IE, Mod, serie, nNF");
            L("B20d", "B20d", "CNPJ");
            L("B20e", "B20e", "CPF");
            L("B20i", "B20i", "refCTe");
            L("B20j", "B20j", "mod, nECF, nCOO");
        }
    }

    L("C01", "C", v >= 2 ? "XNome, XFant, IE, IEST, IM, CNAE, CRT" : "XNome, XFant, IE, IEST, IM, CNAE");
    L("C01", "C02", "CNPJ");
    L("C01", "C02a", "CPF");
    L("C05", "C05", "XLgr, Nro, xCpl, xBairro, CMun, XMun, UF, CEP, CPais, XPais, Fone");
    L("D01", "D", "CNPJ, XOrgao, Matr, XAgente, Fone, UF, NDAR, DEmi, VDAR, RepEmi, DPag");

    if (v >= 3) L("E01", "E", "XNome, indIEDest, IE, ISUF, IM, EMAIL");
    else if (v == 2) L("E01", "E", "XNome, IE, ISUF, EMAIL");
    else L("E01", "E", "XNome, IE, ISUF");
    L("E01", "E02", "CNPJ");
    L("E01", "E03", "CPF");
    if (v >= 3) L("E01", "E03a", "idEstrangeiro");
    L("E05", "E05", "XLgr, Nro, XCpl, XBairro, CMun, XMun, UF, CEP, CPais, XPais, Fone");

    for (const char* local : {"F", "G"}) {
        const bool f = local[0] == 'F';
        const char* grupo = f ? "F01" : "G01";
        if (v == 4) L(grupo, local, "XLgr, Nro, XCpl, XBairro, CMun, XMun, UF, CEP, CPais, XPais, Fone, Email, IE");
        else if (v >= 2) L(grupo, local, "XLgr, Nro, XCpl, XBairro, CMun, XMun, UF");
        else L(grupo, local, "CNPJ, XLgr, Nro, XCpl, XBairro, CMun, XMun, UF");
        if (v >= 2) {
            L(grupo, f ? "F02" : "G02", "CNPJ");
            L(grupo, f ? "F02a" : "G02a", "CPF");
        }
        if (v == 4) L(grupo, f ? "F02b" : "G02b", "XNome");
    }
    if (v >= 3) {
        L("G01", "GA02", "CNPJ");
        L("G01", "GA03", "CPF");
    }

    L("H01", "H", "NItem, InfAdProd");
    if (v == 4)
        L("I01", "I", "CProd, CEAN, XProd, NCM, CEST, indEscala, CNPJFab, cBenef, EXTIPI, CFOP, UCom, QCom, VUnCom, "
                      "VProd, CEANTrib, UTrib, QTrib, VUnTrib, VFrete, VSeg, VDesc, VOutro, indTot, xPed, nItemPed, "
                      "nFCI");
    else if (v >= 2)
        L("I01", "I", "CProd, CEAN, XProd, NCM, EXTIPI, CFOP, UCom, QCom, VUnCom, VProd, CEANTrib, UTrib, QTrib, "
                      "VUnTrib, VFrete, VSeg, VDesc, VOutro, indTot, xPed, nItemPed, nFCI");
    else
        L("I01", "I", "CProd, CEAN, XProd, NCM, EXTIPI, Genero, CFOP, UCom, QCom, VUnCom, VProd, CEANTrib, UTrib, "
                      "QTrib, VUnTrib, VFrete, VSeg, VDesc");
    if (v >= 3) {
        L("I05A", "I05a", "NVE");
        L("I05c", "I05c", v == 4 ? "CEST, indEscala, CNPJFab" : "CEST");
        L("I18", "I18", "NDI, DDI, XLocDesemb, UFDesemb, DDesemb, tpViaTransp, vAFRMM, tpIntermedio, CNPJ, "
                        "UFTerceiro, CExportador");
        L("I25", "I25", "NAdicao, NSeqAdic, CFabricante, VDescDI, nDraw");
        L("I50", "I50", "nDraw");
        L("I52", "I52", "nRE, chNFe, qExport");
    } else {
        L("I18", "I18", "NDI, DDI, XLocDesemb, UFDesemb, DDesemb, CExportador");
        L("I25", "I25", "NAdicao, NSeqAdic, CFabricante, VDescDI");
    }
    if (v == 4) L("I80", "I80", "nLote, qLote, dFab, dVal, cAgreg");
    const char* veiculo = "tpOp, chassi, cCor, xCor, pot, Cilin, pesoL, pesoB, NSerie, TpComb, NMotor, CMT, Dist, "
                          "AnoMod, AnoFab, TpPint, TpVeic, EspVeic, VIN, CondVeic, CMod, cCorDENATRAN, lota, tpRest";
    if (v >= 3) L("J01", "JA", veiculo);
    else if (v == 2) L("J01", "J", veiculo);
    else
        L("J01", "J", "TpOp, Chassi, CCor, XCor, Pot, CM3, PesoL, PesoB, NSerie, TpComb, NMotor, CMKG, Dist, RENAVAM, "
                      "AnoMod, AnoFab, TpPint, TpVeic, EspVeic, VIN, CondVeic, CMod");
    L("K01", "K", v == 4 ? "cProdANVISA, xMotivoIsencao, vPMC" : "NLote, QLote, DFab, DVal, VPMC");
    L(v >= 3 ? "L01" : "L00", "L", "TpArma, NSerie, NCano, Descr");
    if (v >= 3) {
        L("LA", "LA", v == 4 ? "cProdANP, descANP, pGLP, pGNn, pGNi, vPart, CODIF, qTemp, UFCons"
                             : "CProdANP, pMixGN, CODIF, QTemp, UFCons");
        L("LA07", "LA07", "QBCProd, VAliqProd, VCIDE");
        if (v == 4) L("LA11", "LA11", "nBico, nBomba, nTanque, vEncIni, vEncFin");
        L("LB", "LB", "nRECOPI");
    } else {
        L("L01", "L01", v == 2 ? "CProdANP, CODIF, QTemp, UFCons" : "CProdANP, CODIF, QTemp");
        L("L105", "L105", "QBCProd, VAliqProd, VCIDE");
        L("L109", "L109", "VBCICMS, VICMS, VBCICMSST, VICMSST");
        L("L114", "L114", "VBCICMSSTDest, VICMSSTDest");
        L("L117", "L117", "VBCICMSSTCons, VICMSSTCons, UFCons");
    }

    L("M01", "M", "VTotTrib");
    L("N01", "N");
    if (v == 4) {
        L("N02", "N02", "Orig, CST, ModBC, VBC, PICMS, VICMS, pFCP, vFCP");
        L("N03", "N03", "Orig, CST, ModBC, VBC, PICMS, VICMS, vBCFCP, pFCP, vFCP, ModBCST, PMVAST, PRedBCST, VBCST, "
                        "PICMSST, VICMSST, vBCFCPST, pFCPST, vFCPST");
        L("N04", "N04", "Orig, CST, ModBC, PRedBC, VBC, PICMS, VICMS, vBCFCP, pFCP, vFCP, VICMSDeson, MotDesICMS");
        L("N05", "N05", "Orig, CST, ModBCST, PMVAST, PRedBCST, VBCST, PICMSST, VICMSST, vBCFCPST, pFCPST, vFCPST, "
                        "VICMSDeson, MotDesICMS");
        L("N06", "N06", "Orig, CST, vICMSDeson, MotDesICMS");
        L("N07", "N07", "Orig, CST, ModBC, PRedBC, VBC, PICMS, VICMSOp, PDif, VICMSDif, VICMS, vBCFCP, pFCP, vFCP");
        L("N08", "N08", "Orig, CST, VBCSTRet, pST, vICMSSubstituto, vICMSSTRet, vBCFCPSTRet, pFCPSTRet, vFCPSTRet, "
                        "pRedBCEfet, vBCEfet, pICMSEfet, vICMSEfet");
        L("N09", "N09", "Orig, CST, ModBC, PRedBC, VBC, PICMS, VICMS, vBCFCP, pFCP, vFCP, ModBCST, PMVAST, PRedBCST, "
                        "VBCST, PICMSST, VICMSST, vBCFCPST, pFCPST, vFCPST, VICMSDeson, MotDesICMS");
        L("N10", "N10", "Orig, CST, ModBC, VBC, PRedBC, PICMS, VICMS, vBCFCP, pFCP, vFCP, ModBCST, PMVAST, PRedBCST, "
                        "VBCST, PICMSST, VICMSST, vBCFCPST, pFCPST, vFCPST, VICMSDeson, MotDesICMS");
        L("N10a", "N10a", "Orig, CST, ModBC, VBC, PRedBC, PICMS, VICMS, ModBCST, PMVAST, PRedBCST, VBCST, PICMSST, "
                          "VICMSST, pBCOp, UFST");
        L("N10b", "N10b", "Orig, CST, vBCSTRet, pST, vICMSSubstituto, vICMSSTRet, vBCFCPSTRet, pFCPSTRet, "
                          "vFCPSTRet, vBCSTDest, vICMSSTDest, pRedBCEfet, vBCEfet, pICMSEfet, vICMSEfet");
        L("N10c", "N10c", "Orig, CSOSN, pCredSN, vCredICMSSN");
        L("N10d", "N10d", "Orig, CSOSN");
        L("N10e", "N10e", "Orig, CSOSN, modBCST, pMVAST, pRedBCST, vBCST, pICMSST, vICMSST, vBCFCPST, pFCPST, "
                          "vFCPST, pCredSN, vCredICMSSN");
        L("N10f", "N10f", "Orig, CSOSN, modBCST, pMVAST, pRedBCST, vBCST, pICMSST, vICMSST, vBCFCPST, pFCPST, "
                          "vFCPST");
        L("N10g", "N10g", "Orig, CSOSN, vBCSTRet, pST, vICMSSubstituto, vICMSSTRet, vBCFCPSTRet, pFCPSTRet, "
                          "vFCPSTRet, pRedBCEfet, vBCEfet, pICMSEfet, vICMSEfet");
        L("N10h", "N10h", "Orig, CSOSN, modBC, vBC, pRedBC, pICMS, vICMS, modBCST, pMVAST, pRedBCST, vBCST, pICMSST, "
                          "vICMSST, vBCFCPST, pFCPST, vFCPST, pCredSN, vCredICMSSN");
        L("NA", "NA", "vBCUFDest, vBCFCPUFDest, pFCPUFDest, pICMSUFDest, pICMSInter, pICMSInterPart, vFCPUFDest, "
                      "vICMSUFDest, vICMSUFRemet");
    } else {
        const char* st = "ModBCST, PMVAST, PRedBCST, VBCST, PICMSST, VICMSST";
        auto com = [](const char* a, const char* b) { return QByteArray(a) + ", " + b; };
        L("N02", "N02", "Orig, CST, ModBC, VBC, PICMS, VICMS");
        L("N03", "N03", com("Orig, CST, ModBC, VBC, PICMS, VICMS", st));
        if (v == 3) {
            L("N04", "N04", "Orig, CST, ModBC, PRedBC, VBC, PICMS, VICMS, VICMSDeson, MotDesICMS");
            L("N05", "N05", com("Orig, CST", st) + ", VICMSDeson, MotDesICMS");
            L("N06", "N06", "Orig, CST, vICMSDeson, MotDesICMS");
            L("N07", "N07", "Orig, CST, ModBC, PRedBC, VBC, PICMS, VICMSOp, PDif, VICMSDif, VICMS");
        } else {
            L("N04", "N04", "Orig, CST, ModBC, PRedBC, VBC, PICMS, VICMS");
            L("N05", "N05", com("Orig, CST", st));
            L("N06", "N06", "Orig, CST");
            L("N07", "N07", "Orig, CST, ModBC, PRedBC, VBC, PICMS, VICMS");
        }
        L("N08", "N08", v >= 2 ? "Orig, CST, VBCSTRet, VICMSSTRet" : "Orig, CST, VBCST, VICMSST");
        if (v == 3) {
            L("N09", "N09", com("Orig, CST, ModBC, PRedBC, VBC, PICMS, VICMS", st) + ", VICMSDeson, MotDesICMS");
            L("N10", "N10", com("Orig, CST, ModBC, VBC, PRedBC, PICMS, VICMS", st) + ", VICMSDeson, MotDesICMS");
        } else {
            L("N09", "N09", com("Orig, CST, ModBC, PRedBC, VBC, PICMS, VICMS", st));
            L("N10", "N10",
              com(v == 2 ? "Orig, CST, ModBC, PRedBC, VBC, PICMS, VICMS" : "Orig, CST, ModBC, VBC, PRedBC, PICMS, VICMS",
                  st)
                  );
        }
        if (v >= 2) {
            L("N10a", "N10a",
              com(v == 3 ? "Orig, CST, ModBC, VBC, PRedBC, PICMS, VICMS" : "Orig, CST, ModBC, PRedBC, VBC, PICMS, VICMS",
                  st) + ", pBCOp, UFST");
            L("N10b", "N10b", "Orig, CST, vBCSTRet, vICMSSTRet, vBCSTDest, vICMSSTDest");
            L("N10c", "N10c", "Orig, CSOSN, pCredSN, vCredICMSSN");
            L("N10d", "N10d", "Orig, CSOSN");
            L("N10e", "N10e", "Orig, CSOSN, modBCST, pMVAST, pRedBCST, vBCST, pICMSST, vICMSST, pCredSN, vCredICMSSN");
            L("N10f", "N10f", "Orig, CSOSN, modBCST, pMVAST, pRedBCST, vBCST, pICMSST, vICMSST");
            L("N10g", "N10g", v == 3 ? "Orig, CSOSN, vBCSTRet, vICMSSTRet" : "Orig, CSOSN, modBCST, vBCSTRet, vICMSSTRet");
            L("N10h", "N10h", "Orig, CSOSN, modBC, vBC, pRedBC, pICMS, vICMS, modBCST, pMVAST, pRedBCST, vBCST, "
                              "pICMSST, vICMSST, pCredSN, vCredICMSSN");
        }
        if (v == 3)
            L("NA", "NA", "vBCUFDest, pFCPUFDest, pICMSUFDest, pICMSInter, pICMSInterPart, vFCPUFDest, vICMSUFDest, "
                          "vICMSUFRemet");
    }

    L("O01", "O", v == 4 ? "CNPJProd, CSelo, QSelo, CEnq" : "ClEnq, CNPJProd, CSelo, QSelo, CEnq");
    L("O07", "O07", "CST, VIPI");
    L("O07", "O10", v >= 3 ? "VBC, PIPI, VIPI" : "VBC, PIPI");
    L("O07", "O11", v >= 3 ? "QUnid, VUnid, VIPI" : "QUnid, VUnid");
    L("O08", "O08", "CST");
    L("P01", "P", "VBC, VDespAdu, VII, VIOF");

    L("Q01", "Q");
    L("Q02", "Q02", "CST, VBC, PPIS, VPIS");
    L("Q03", "Q03", "CST, QBCProd, VAliqProd, VPIS");
    L("Q04", "Q04", "CST");
    L("Q05", "Q05", "CST, VPIS");
    L("Q05", "Q07", v >= 3 ? "VBC, PPIS, VPIS" : "VBC, PPIS");
    L("Q05", "Q10", "QBCProd, VAliqProd");
    L("R01", "R", "VPIS");
    L("R01", "R02", v == 4 ? "VBC, PPIS, VPIS" : "VBC, PPIS");
    L("R01", "R04", v == 4 ? "QBCProd, VAliqProd, VPIS" : "QBCProd, VAliqProd");
    L("S01", "S");
    L("S02", "S02", "CST, VBC, PCOFINS, VCOFINS");
    L("S03", "S03", "CST, QBCProd, VAliqProd, VCOFINS");
    L("S04", "S04", "CST");
    L("S05", "S05", "CST, VCOFINS");
    L("S05", "S07", "VBC, PCOFINS");
    L("S05", "S09", "QBCProd, VAliqProd");
    L("T01", "T", "VCOFINS");
    L("T01", "T02", "VBC, PCOFINS");
    L("T01", "T04", "QBCProd, VAliqProd");

    if (v >= 3)
        L("U01", "U", "VBC, VAliq, VISSQN, CMunFG, CListServ, VDeducao, VOutro, VDescIncond, VDescCond, VISSRet, "
                      "IndISS, CServico, CMun, CPais, NProcesso, IndIncentivo");
    else if (v == 2) L("U01", "U", "VBC, VAliq, VISSQN, CMunFG, CListServ, CSitTrib");
    else L("U01", "U", "VBC, VAliq, VISSQN, CMunFG, CListServ");
    if (v >= 3) L("UA", "UA", "ImpostoDevol, PDevol, IPI, VIPIDevol");

    L("W01", "W");
    if (v == 4)
        L("W02", "W02", "vBC, vICMS, vICMSDeson, vFCP, vFCPUFDest, vICMSUFDest, vICMSUFRemet, vBCST, vST, vFCPST, "
                        "vFCPSTRet, vProd, vFrete, vSeg, vDesc, vII, vIPI, vIPIDevol, vPIS, vCOFINS, vOutro, vNF, "
                        "vTotTrib");
    else if (v == 3) {
        L("W02", "W02", "vBC, vICMS, vICMSDeson, vBCST, vST, vProd, vFrete, vSeg, vDesc, vII, vIPI, vPIS, vCOFINS, "
                        "vOutro, vNF, vTotTrib");
        L("W04c", "W04c", "vFCPUFDest");
        L("W04e", "W04e", "vICMSUFDest");
        L("W04g", "W04g", "vICMSUFRemet");
    } else
        L("W02", "W02", "VBC, VICMS, VBCST, VST, VProd, VFrete, VSeg, VDesc, VII, VIPI, VPIS, VCOFINS, VOutro, VNF, "
                        "VTotTrib");
    L("W17", "W17", v >= 3 ? "VServ, VBC, VISS, VPIS, VCOFINS, dCompet, vDeducao, vOutro, vDescIncond, vDescCond, "
                             "vISSRet, cRegTrib"
                           : "VServ, VBC, VISS, VPIS, VCOFINS");
    L("W23", "W23", "VRetPIS, VRetCOFINS, VRetCSLL, VBCIRRF, VIRRF, VBCRetPrev, VRetPrev");

    L("X01", "X", "ModFrete");
    L("X03", "X03", v >= 3 ? "XNome, IE, XEnder, XMun, UF" : "XNome, IE, XEnder, UF, XMun");
    L("X03", "X04", "CNPJ");
    L("X03", "X05", "CPF");
    L("X11", "X11", "VServ, VBCRet, PICMSRet, VICMSRet, CFOP, CMunFG");
    L("X18", "X18", "Placa, UF, RNTC");
    L("X22", "X22", v >= 3 ? "Placa, UF, RNTC, Vagao, Balsa" : "Placa, UF, RNTC");
    L("X26", "X26", "QVol, Esp, Marca, NVol, PesoL, PesoB");
    L(v >= 3 ? "X26" : "X33", "X33", "NLacre");

    L("Y01", "Y");
    L("Y02", "Y02", "NFat, VOrig, VDesc, VLiq");
    L("Y07", "Y07", "NDup, DVenc, VDup");
    // A payment record enters with the payment group the writer opens: detPag in 4.00, pag in 3.10.
    if (v == 4) {
        L("YA01a", "YA", "indPag, TPag, VPag, Card, CNPJ, TBand, CAut");
        L("YA09", "YA09", "vTroco");
    } else if (v == 3)
        L("YA01", "YA", "TPag, VPag, Card, CNPJ, TBand, CAut");

    L("Z01", "Z", "InfAdFisco, InfCpl");
    L("Z04", "Z04", "XCampo, XTexto");
    if (v >= 2) L("Z07", "Z07", "XCampo, XTexto");
    L("Z10", "Z10", "NProc, IndProc");
    if (v >= 3) {
        L("ZA", "ZA", "UFSaidaPais, XLocExporta, XLocDespacho");
        L("ZB", "ZB", "XNEmp, XPed, XCont");
        L("ZC", "ZC", "Safra, Ref, QTotMes, QTotAnt, QTotGer, VFor, VTotDed, VLiqFor");
        L("ZC04", "ZC04", "Dia, Qtde");
        L("ZC10", "ZC10", "XDed, VDed");
    } else {
        L("ZA01", "ZA", "UFEmbarq, XLocEmbarq");
        L("ZB01", "ZB", "XNEmp, XPed, XCont");
    }
    if (v == 4) {
        L("ZD01", "ZD01", "CNPJ, xContato, email, fone");
        L("ZD07", "ZD07", "idCSRT, hashCSRT");
    }
    return texto;
}

} // namespace nfe
