/*
 * Builds the record tables of the TXT import layout as one string per NF-e version.
 * NFeTxtLayoutText turns the version text into a small ordinal, then walks the document from the
 * header to the closing groups, choosing record names and field lists by that ordinal. Its lines
 * go through a builder that composes group id, record and fields, and both builder and header
 * lines end in AddLayoutLine, which fixes the case and the line end. The position of a name in its
 * list is data, so reordering or inserting a name changes where a field is found.
 */
#include "fiscal/nfe/reader/dfeLayoutTXT.h"

#include "fiscal/nfe/codes/dfeGruposTXT.h"

#include <QStringList>

namespace nfe {

namespace G = GrupoTxt;

namespace {

// Field names end with "¨" so that a name never matches the start of a longer one.
const QChar kFimCampoLayout(0x00A8);

// Call object that turns one table entry into one layout line and appends it at once, so the order
// of the calls is the order of the lines. Two overloads differ in the group id: the ids of
// GrupoTxt arrive as QLatin1String, the literal ones such as "N02" as const char*.
class TLayoutTxtBuilder {
public:
    explicit TLayoutTxtBuilder(QString& texto) : FTexto(texto) {}

    // campos: names separated by ","; empty for a record without fields.
    void operator()(QLatin1String grupo, const char* registro, const QByteArray& campos = QByteArray())
    {
        // A traced call: L("Q04", "Q04", "CST") puts the id Q04 in angle brackets, then a blank
        // and the record Q04, and the loop adds |CST¨ to it.
        QString linha = QLatin1Char('<') + grupo + QStringLiteral("> ") + QLatin1String(registro);
        // Skipping empty parts makes an empty list yield no names at all, so L("Q01", "Q") gives
        // the record Q without a bar after it.
        const QStringList nomes = QString::fromLatin1(campos).split(QLatin1Char(','), Qt::SkipEmptyParts);
        // The tables are written with a blank after each comma, so "CST, VIPI" splits into "CST"
        // and " VIPI"; trimming removes the blank, which would otherwise become part of the name.
        for (const QString& nome : nomes) linha += QLatin1Char('|') + nome.trimmed() + kFimCampoLayout;
        AddLayoutLine(FTexto, linha);
    }
    // The ICMS, PIS and COFINS variants: the writer builds their ids from the group letter and number.
    void operator()(const char* grupo, const char* registro, const QByteArray& campos = QByteArray())
    {
        (*this)(QLatin1String(grupo), registro, campos);
    }

private:
    QString& FTexto;
};

} // namespace

// Upper-casing the whole line lets the tables mix spellings: TpImp and tpImp both end up as TPIMP.
// It covers the group id and the record name too, so I05a is stored as I05A and a search in the
// text has to use capitals.
void AddLayoutLine(QString& Texto, const QString& Linha) { Texto += Linha.toUpper() + QStringLiteral("\n\r"); }

// Renders the layout in one pass, without a cache: each call builds the text again. Comparisons
// such as v >= 3 rest on the ordinals rising with the version, so a new version needs the next
// number and a look at every comparison below.
QString NFeTxtLayoutText(const QString& Versao)
{
    int v = 0;
    // The texts are compared as they stand, so "4.0", "4" or " 4.00" leave v at 0 and the result
    // is empty.
    if (Versao == QLatin1String("1.10")) v = 1;
    else if (Versao == QLatin1String("2.00")) v = 2;
    else if (Versao == QLatin1String("3.10")) v = 3;
    else if (Versao == QLatin1String("4.00")) v = 4;
    if (v == 0) return QString();

    QString texto;
    TLayoutTxtBuilder L(texto);

    // The header rides with the ide group in every version, so the rendering always starts with it.
    const QString ide = QLatin1Char('<') + G::Ide + QStringLiteral("> ");
    // The two header lines bypass the builder because 1, the version and ^id^ are values and not
    // field names: the builder would put the end mark after each of them. For 4.00 the second line
    // carries "A|4.00|^ID^" after the group id.
    AddLayoutLine(texto, ide + QStringLiteral("NOTA FISCAL|1"));
    AddLayoutLine(texto, ide + QStringLiteral("A|") + Versao + QStringLiteral("|^id^"));

    // Up to 2.00 the emission is a date, dEmi, with the departure time in its own hSaiEnt in 2.00;
    // from 3.10 dhEmi and dhSaiEnt take over, the tags TNFeR::LerIde reads for those versions.
    // indPag leaves this record in 4.00 and appears in YA instead.
    if (v == 4)
        L(G::Ide, "B",
          "cUF, cNF, NatOp, mod, serie, nNF, dhEmi, dhSaiEnt, tpNF, idDest, cMunFG, tpImp, tpEmis, CDV, "
          "tpAmb, finNFe, indFinal, indPres, indIntermed, procEmi, verProc, dhCont, xJust");
    else if (v == 3)
        L(G::Ide, "B",
          "cUF, cNF, NatOp, indPag, mod, serie, nNF, dhEmi, dhSaiEnt, tpNF, idDest, cMunFG, tpImp, "
          "tpEmis, CDV, tpAmb, finNFe, indFinal, indPres, procEmi, verProc, dhCont, xJust");
    else if (v == 2)
        L(G::Ide, "B",
          "cUF, cNF, NatOp, indPag, mod, serie, nNF, dEmi, dSaiEnt, hSaiEnt, tpNF, cMunFG, TpImp, "
          "TpEmis, CDV, TpAmb, FinNFe, ProcEmi, VerProc, dhCont, xJust");
    else
        L(G::Ide, "B",
          "cUF, cNF, NatOp, indPag, mod, serie, nNF, dEmi, dSaiEnt, tpNF, cMunFG, TpImp, TpEmis, CDV, "
          "TpAmb, FinNFe, ProcEmi, VerProc");

    // The references change record names between the two families: refNFe is BA02 from 3.10 and
    // B13 before, RefNF is BA03 and B14. The 1.10 layout has only these two kinds, so the other
    // older records sit behind v == 2.
    if (v >= 3) {
        L(G::NFref, "BA02", "refNFe");
        // refCTe is a field of NFref in every version: its record enters with NFref, as in 2.00.
        L(G::NFref, "B20i", "refCTe");
        L(G::RefNF, "BA03", "cUF, AAMM, CNPJ, Mod, serie, nNF");
        L(G::RefNFP, "BA10", "cUF, AAMM, IE, Mod, serie, nNF, refCTe");
        L(G::RefNFP, "BA13", "CNPJ");
        L(G::RefNFP, "BA14", "CPF");
        L(G::RefECF, "BA20", "mod, nECF, nCOO");
    } else {
        L(G::NFref, "B13", "refNFe");
        L(G::RefNF, "B14", "cUF, AAMM, CNPJ, Mod, serie, nNF");
        if (v == 2) {
            L(G::RefNFP, "B20a", "cUF, AAMM, IE, Mod, serie, nNF");
            L(G::RefNFP, "B20d", "CNPJ");
            L(G::RefNFP, "B20e", "CPF");
            L(G::NFref, "B20i", "refCTe");
            L(G::RefECF, "B20j", "mod, nECF, nCOO");
        }
    }

    L(G::Emit, "C", v >= 2 ? "XNome, XFant, IE, IEST, IM, CNAE, CRT" : "XNome, XFant, IE, IEST, IM, CNAE");
    L(G::Emit, "C02", "CNPJ");
    L(G::Emit, "C02a", "CPF");
    L(G::EnderEmit, "C05", "XLgr, Nro, xCpl, xBairro, CMun, XMun, UF, CEP, CPais, XPais, Fone");
    L(G::Avulsa, "D", "CNPJ, XOrgao, Matr, XAgente, Fone, UF, NDAR, DEmi, VDAR, RepEmi, DPag");

    // IE is the third field from 3.10 and the second before, because indIEDest stands ahead of it.
    // The CNPJ, the CPF and, from 3.10, idEstrangeiro are records of their own.
    if (v >= 3) L(G::Dest, "E", "XNome, indIEDest, IE, ISUF, IM, EMAIL");
    else if (v == 2) L(G::Dest, "E", "XNome, IE, ISUF, EMAIL");
    else L(G::Dest, "E", "XNome, IE, ISUF");
    L(G::Dest, "E02", "CNPJ");
    L(G::Dest, "E03", "CPF");
    if (v >= 3) L(G::Dest, "E03a", "idEstrangeiro");
    L(G::EnderDest, "E05", "XLgr, Nro, XCpl, XBairro, CMun, XMun, UF, CEP, CPais, XPais, Fone");

    // Retirada and Entrega share one set of tables. The loop text is itself the record name, and
    // its first letter picks the group and the matching names: for 2.00 the lines are F, F02,
    // F02a, then G, G02, G02a.
    for (const char* local : {"F", "G"}) {
        const bool f = local[0] == 'F';
        const QLatin1String grupo = f ? G::Retirada : G::Entrega;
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
        L(G::AutXML, "GA02", "CNPJ");
        L(G::AutXML, "GA03", "CPF");
    }

    L(G::Det, "H", "NItem, InfAdProd");
    // CEST, indEscala, CNPJFab and cBenef stand between NCM and EXTIPI in 4.00, so EXTIPI is the
    // fifth field in 2.00 and 3.10 but the ninth in 4.00.
    if (v == 4)
        L(G::Prod, "I",
          "CProd, CEAN, XProd, NCM, CEST, indEscala, CNPJFab, cBenef, EXTIPI, CFOP, UCom, QCom, VUnCom, "
          "VProd, CEANTrib, UTrib, QTrib, VUnTrib, VFrete, VSeg, VDesc, VOutro, indTot, xPed, nItemPed, "
          "nFCI");
    else if (v >= 2)
        L(G::Prod, "I",
          "CProd, CEAN, XProd, NCM, EXTIPI, CFOP, UCom, QCom, VUnCom, VProd, CEANTrib, UTrib, QTrib, "
          "VUnTrib, VFrete, VSeg, VDesc, VOutro, indTot, xPed, nItemPed, nFCI");
    else
        L(G::Prod, "I",
          "CProd, CEAN, XProd, NCM, EXTIPI, Genero, CFOP, UCom, QCom, VUnCom, VProd, CEANTrib, UTrib, "
          "QTrib, VUnTrib, VFrete, VSeg, VDesc");
    if (v >= 3) {
        L(G::NVE, "I05a", "NVE");
        // 3.10 writes CEST inside prod; in 4.00 the I record carries it and this record is only read.
        if (v == 4) L(QLatin1String("I05c"), "I05c", "CEST, indEscala, CNPJFab");
        else L(G::Prod, "I05c", "CEST");
        L(G::DI, "I18",
          "NDI, DDI, XLocDesemb, UFDesemb, DDesemb, tpViaTransp, vAFRMM, tpIntermedio, CNPJ, "
          "UFTerceiro, CExportador");
        L(G::Adi, "I25", "NAdicao, NSeqAdic, CFabricante, VDescDI, nDraw");
        L(G::DetExport, "I50", "nDraw");
        L(G::ExportInd, "I52", "nRE, chNFe, qExport");
    } else {
        L(G::DI, "I18", "NDI, DDI, XLocDesemb, UFDesemb, DDesemb, CExportador");
        L(G::Adi, "I25", "NAdicao, NSeqAdic, CFabricante, VDescDI");
    }
    // In 4.00 the lot fields live here, in I80; the K record below drops NLote, QLote, DFab and
    // DVal and takes cProdANVISA and xMotivoIsencao.
    if (v == 4) L(G::Rastro, "I80", "nLote, qLote, dFab, dVal, cAgreg");
    // Shared by 2.00, 3.10 and 4.00, which differ only in the record name, J or JA; 1.10 has its
    // own list with CM3, CMKG and RENAVAM.
    const char* veiculo = "tpOp, chassi, cCor, xCor, pot, Cilin, pesoL, pesoB, NSerie, TpComb, NMotor, CMT, Dist, "
                          "AnoMod, AnoFab, TpPint, TpVeic, EspVeic, VIN, CondVeic, CMod, cCorDENATRAN, lota, tpRest";
    if (v >= 3) L(G::VeicProd, "JA", veiculo);
    else if (v == 2) L(G::VeicProd, "J", veiculo);
    else
        L(G::VeicProd, "J",
          "TpOp, Chassi, CCor, XCor, Pot, CM3, PesoL, PesoB, NSerie, TpComb, NMotor, CMKG, Dist, RENAVAM, "
          "AnoMod, AnoFab, TpPint, TpVeic, EspVeic, VIN, CondVeic, CMod");
    L(G::Med, "K", v == 4 ? "cProdANVISA, xMotivoIsencao, vPMC" : "NLote, QLote, DFab, DVal, VPMC");
    L(G::Arma, "L", "TpArma, NSerie, NCano, Descr");
    if (v >= 3) {
        L(G::Comb, "LA",
          v == 4 ? "cProdANP, descANP, pGLP, pGNn, pGNi, vPart, CODIF, qTemp, UFCons"
                 : "CProdANP, pMixGN, CODIF, QTemp, UFCons");
        L(G::CIDE, "LA07", "QBCProd, VAliqProd, VCIDE");
        if (v == 4) L(G::Encerrante, "LA11", "nBico, nBomba, nTanque, vEncIni, vEncFin");
        L(G::Prod, "LB", "nRECOPI");
    } else {
        L(G::Comb, "L01", v == 2 ? "CProdANP, CODIF, QTemp, UFCons" : "CProdANP, CODIF, QTemp");
        L(G::CIDE, "L105", "QBCProd, VAliqProd, VCIDE");
        L(G::ICMSComb, "L109", "VBCICMS, VICMS, VBCICMSST, VICMSST");
        L(G::ICMSInter, "L114", "VBCICMSSTDest, VICMSSTDest");
        L(G::ICMSCons, "L117", "VBCICMSSTCons, VICMSSTCons, UFCons");
    }

    L(G::Imposto, "M", "VTotTrib");
    L(G::ICMS, "N");
    // 4.00 puts the FCP names inside the lists: in N03 vBCFCP, pFCP and vFCP stand between VICMS
    // and ModBCST, and the ST counterparts close the record. N02 has pFCP and vFCP without a base.
    if (v == 4) {
        L("N02", "N02", "Orig, CST, ModBC, VBC, PICMS, VICMS, pFCP, vFCP");
        L("N03", "N03",
          "Orig, CST, ModBC, VBC, PICMS, VICMS, vBCFCP, pFCP, vFCP, ModBCST, PMVAST, PRedBCST, VBCST, "
          "PICMSST, VICMSST, vBCFCPST, pFCPST, vFCPST");
        L("N04", "N04", "Orig, CST, ModBC, PRedBC, VBC, PICMS, VICMS, vBCFCP, pFCP, vFCP, VICMSDeson, MotDesICMS");
        L("N05", "N05",
          "Orig, CST, ModBCST, PMVAST, PRedBCST, VBCST, PICMSST, VICMSST, vBCFCPST, pFCPST, vFCPST, "
          "VICMSDeson, MotDesICMS");
        L("N06", "N06", "Orig, CST, vICMSDeson, MotDesICMS");
        L("N07", "N07", "Orig, CST, ModBC, PRedBC, VBC, PICMS, VICMSOp, PDif, VICMSDif, VICMS, vBCFCP, pFCP, vFCP");
        L("N08", "N08",
          "Orig, CST, VBCSTRet, pST, vICMSSubstituto, vICMSSTRet, vBCFCPSTRet, pFCPSTRet, vFCPSTRet, "
          "pRedBCEfet, vBCEfet, pICMSEfet, vICMSEfet");
        L("N09", "N09",
          "Orig, CST, ModBC, PRedBC, VBC, PICMS, VICMS, vBCFCP, pFCP, vFCP, ModBCST, PMVAST, PRedBCST, "
          "VBCST, PICMSST, VICMSST, vBCFCPST, pFCPST, vFCPST, VICMSDeson, MotDesICMS");
        L("N10", "N10",
          "Orig, CST, ModBC, VBC, PRedBC, PICMS, VICMS, vBCFCP, pFCP, vFCP, ModBCST, PMVAST, PRedBCST, "
          "VBCST, PICMSST, VICMSST, vBCFCPST, pFCPST, vFCPST, VICMSDeson, MotDesICMS");
        L("N10a", "N10a",
          "Orig, CST, ModBC, VBC, PRedBC, PICMS, VICMS, ModBCST, PMVAST, PRedBCST, VBCST, PICMSST, "
          "VICMSST, pBCOp, UFST");
        L("N10b", "N10b",
          "Orig, CST, vBCSTRet, pST, vICMSSubstituto, vICMSSTRet, vBCFCPSTRet, pFCPSTRet, "
          "vFCPSTRet, vBCSTDest, vICMSSTDest, pRedBCEfet, vBCEfet, pICMSEfet, vICMSEfet");
        L("N10c", "N10c", "Orig, CSOSN, pCredSN, vCredICMSSN");
        L("N10d", "N10d", "Orig, CSOSN");
        L("N10e", "N10e",
          "Orig, CSOSN, modBCST, pMVAST, pRedBCST, vBCST, pICMSST, vICMSST, vBCFCPST, pFCPST, "
          "vFCPST, pCredSN, vCredICMSSN");
        L("N10f", "N10f",
          "Orig, CSOSN, modBCST, pMVAST, pRedBCST, vBCST, pICMSST, vICMSST, vBCFCPST, pFCPST, "
          "vFCPST");
        L("N10g", "N10g",
          "Orig, CSOSN, vBCSTRet, pST, vICMSSubstituto, vICMSSTRet, vBCFCPSTRet, pFCPSTRet, "
          "vFCPSTRet, pRedBCEfet, vBCEfet, pICMSEfet, vICMSEfet");
        L("N10h", "N10h",
          "Orig, CSOSN, modBC, vBC, pRedBC, pICMS, vICMS, modBCST, pMVAST, pRedBCST, vBCST, pICMSST, "
          "vICMSST, vBCFCPST, pFCPST, vFCPST, pCredSN, vCredICMSSN");
        L(G::ICMSUFDest, "NA",
          "vBCUFDest, vBCFCPUFDest, pFCPUFDest, pICMSUFDest, pICMSInter, pICMSInterPart, vFCPUFDest, "
          "vICMSUFDest, vICMSUFRemet");
    } else {
        const char* st = "ModBCST, PMVAST, PRedBCST, VBCST, PICMSST, VICMSST";
        // Joins two lists with ", " between them. A piece added after the result, as in N05, has
        // to bring its own leading comma, or VICMSST and VICMSDeson would run together into one
        // name.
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
            // VBC and PRedBC swap places by version: 2.00 has PRedBC before VBC in N10, while 1.10
            // and 3.10 have VBC first. N10a below makes the same choice for 2.00 and 3.10.
            L("N10", "N10",
              com(v == 2 ? "Orig, CST, ModBC, PRedBC, VBC, PICMS, VICMS"
                         : "Orig, CST, ModBC, VBC, PRedBC, PICMS, VICMS",
                  st));
        }
        if (v >= 2) {
            L("N10a", "N10a",
              com(v == 3 ? "Orig, CST, ModBC, VBC, PRedBC, PICMS, VICMS"
                         : "Orig, CST, ModBC, PRedBC, VBC, PICMS, VICMS",
                  st) +
                  ", pBCOp, UFST");
            L("N10b", "N10b", "Orig, CST, vBCSTRet, vICMSSTRet, vBCSTDest, vICMSSTDest");
            L("N10c", "N10c", "Orig, CSOSN, pCredSN, vCredICMSSN");
            L("N10d", "N10d", "Orig, CSOSN");
            L("N10e", "N10e", "Orig, CSOSN, modBCST, pMVAST, pRedBCST, vBCST, pICMSST, vICMSST, pCredSN, vCredICMSSN");
            L("N10f", "N10f", "Orig, CSOSN, modBCST, pMVAST, pRedBCST, vBCST, pICMSST, vICMSST");
            L("N10g", "N10g",
              v == 3 ? "Orig, CSOSN, vBCSTRet, vICMSSTRet" : "Orig, CSOSN, modBCST, vBCSTRet, vICMSSTRet");
            L("N10h", "N10h",
              "Orig, CSOSN, modBC, vBC, pRedBC, pICMS, vICMS, modBCST, pMVAST, pRedBCST, vBCST, "
              "pICMSST, vICMSST, pCredSN, vCredICMSSN");
        }
        if (v == 3)
            L(G::ICMSUFDest, "NA",
              "vBCUFDest, pFCPUFDest, pICMSUFDest, pICMSInter, pICMSInterPart, vFCPUFDest, vICMSUFDest, "
              "vICMSUFRemet");
    }

    L(G::IPI, "O", v == 4 ? "CNPJProd, CSelo, QSelo, CEnq" : "ClEnq, CNPJProd, CSelo, QSelo, CEnq");
    // O07 brings the CST and the tax value; O10 and O11 add the base with the rate, or the
    // quantity with the unit value. All three enter the same group, IPITrib.
    L(G::IPITrib, "O07", "CST, VIPI");
    L(G::IPITrib, "O10", v >= 3 ? "VBC, PIPI, VIPI" : "VBC, PIPI");
    L(G::IPITrib, "O11", v >= 3 ? "QUnid, VUnid, VIPI" : "QUnid, VUnid");
    L(G::IPINT, "O08", "CST");
    L(G::II, "P", "VBC, VDespAdu, VII, VIOF");

    // From here the group id and the record name can differ: the id Q01 goes with the record Q,
    // and Q05 serves Q05, Q07 and Q10, which split the CST and value from the percentage and
    // quantity forms.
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
        L(G::ISSQN, "U",
          "VBC, VAliq, VISSQN, CMunFG, CListServ, VDeducao, VOutro, VDescIncond, VDescCond, VISSRet, "
          "IndISS, CServico, CMun, CPais, NProcesso, IndIncentivo");
    else if (v == 2) L(G::ISSQN, "U", "VBC, VAliq, VISSQN, CMunFG, CListServ, CSitTrib");
    else L(G::ISSQN, "U", "VBC, VAliq, VISSQN, CMunFG, CListServ");
    if (v >= 3) L(G::ImpostoDevol, "UA", "ImpostoDevol, PDevol, IPI, VIPIDevol");

    L(G::Total, "W");
    if (v == 4)
        L(G::ICMSTot, "W02",
          "vBC, vICMS, vICMSDeson, vFCP, vFCPUFDest, vICMSUFDest, vICMSUFRemet, vBCST, vST, vFCPST, "
          "vFCPSTRet, vProd, vFrete, vSeg, vDesc, vII, vIPI, vIPIDevol, vPIS, vCOFINS, vOutro, vNF, "
          "vTotTrib");
    else if (v == 3) {
        // 3.10 spreads the interstate totals over W04c, W04e and W04g, each with a single field;
        // 4.00 has them inside W02, right after vFCP.
        L(G::ICMSTot, "W02",
          "vBC, vICMS, vICMSDeson, vBCST, vST, vProd, vFrete, vSeg, vDesc, vII, vIPI, vPIS, vCOFINS, "
          "vOutro, vNF, vTotTrib");
        L(G::ICMSTot, "W04c", "vFCPUFDest");
        L(G::ICMSTot, "W04e", "vICMSUFDest");
        L(G::ICMSTot, "W04g", "vICMSUFRemet");
    } else
        L(G::ICMSTot, "W02",
          "VBC, VICMS, VBCST, VST, VProd, VFrete, VSeg, VDesc, VII, VIPI, VPIS, VCOFINS, VOutro, VNF, "
          "VTotTrib");
    L(G::ISSQNtot, "W17",
      v >= 3 ? "VServ, VBC, VISS, VPIS, VCOFINS, dCompet, vDeducao, vOutro, vDescIncond, vDescCond, "
               "vISSRet, cRegTrib"
             : "VServ, VBC, VISS, VPIS, VCOFINS");
    L(G::RetTrib, "W23", "VRetPIS, VRetCOFINS, VRetCSLL, VBCIRRF, VIRRF, VBCRetPrev, VRetPrev");

    L(G::Transp, "X", "ModFrete");
    // UF and XMun change places at 3.10, so a file read with the layout of the wrong version would
    // put the town in the state field.
    L(G::Transporta, "X03", v >= 3 ? "XNome, IE, XEnder, XMun, UF" : "XNome, IE, XEnder, UF, XMun");
    L(G::Transporta, "X04", "CNPJ");
    L(G::Transporta, "X05", "CPF");
    L(G::RetTransp, "X11", "VServ, VBCRet, PICMSRet, VICMSRet, CFOP, CMunFG");
    L(G::VeicTransp, "X18", "Placa, UF, RNTC");
    L(G::Reboque, "X22", v >= 3 ? "Placa, UF, RNTC, Vagao, Balsa" : "Placa, UF, RNTC");
    L(G::Vol, "X26", "QVol, Esp, Marca, NVol, PesoL, PesoB");
    L(G::Lacres, "X33", "NLacre");

    L(G::Cobr, "Y");
    L(G::Fat, "Y02", "NFat, VOrig, VDesc, VLiq");
    L(G::Dup, "Y07", "NDup, DVenc, VDup");
    // A payment record enters with the payment group the writer opens: detPag in 4.00, pag in 3.10.
    if (v == 4) {
        // indPag comes first here, so TPag is the second field in 4.00 and the first in 3.10. The
        // change given, vTroco, is a record of its own. Versions before 3.10 have no payment
        // record.
        L(G::DetPag, "YA", "indPag, TPag, VPag, Card, CNPJ, TBand, CAut");
        L(G::Troco, "YA09", "vTroco");
    } else if (v == 3) L(G::Pag, "YA", "TPag, VPag, Card, CNPJ, TBand, CAut");

    L(G::InfAdic, "Z", "InfAdFisco, InfCpl");
    L(G::ObsCont, "Z04", "XCampo, XTexto");
    if (v >= 2) L(G::ObsFisco, "Z07", "XCampo, XTexto");
    L(G::ProcRef, "Z10", "NProc, IndProc");
    // The records ZC, ZC04 and ZC10 exist from 3.10 on; the export record changes its field names
    // at the same version, from UFEmbarq to UFSaidaPais.
    if (v >= 3) {
        L(G::Exporta, "ZA", "UFSaidaPais, XLocExporta, XLocDespacho");
        L(G::Compra, "ZB", "XNEmp, XPed, XCont");
        L(G::Cana, "ZC", "Safra, Ref, QTotMes, QTotAnt, QTotGer, VFor, VTotDed, VLiqFor");
        L(G::ForDia, "ZC04", "Dia, Qtde");
        L(G::Deduc, "ZC10", "XDed, VDed");
    } else {
        L(G::Exporta, "ZA", "UFEmbarq, XLocEmbarq");
        L(G::Compra, "ZB", "XNEmp, XPed, XCont");
    }
    if (v == 4) {
        L(G::InfRespTec, "ZD01", "CNPJ, xContato, email, fone");
        L(G::InfRespTec, "ZD07", "idCSRT, hashCSRT");
    }
    return texto;
}

} // namespace nfe
