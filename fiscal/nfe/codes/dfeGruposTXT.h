#pragma once
// The ids of the NF-e writer's groups that bring records into the TXT rendering. The writer opens
// its groups with these ids and the TXT layout lines carry the same ones, so a record enters the
// rendering exactly when the writer writes its group: both sides take them from here.

#include <QLatin1String>

namespace nfe::GrupoTxt {

inline constexpr QLatin1String Ide("B01");
inline constexpr QLatin1String NFref("B12a"); // refNFe and refCTe are fields of NFref itself
inline constexpr QLatin1String RefNF("B14");
inline constexpr QLatin1String RefNFP("B20a"); // its CNPJ or CPF has a record of its own
inline constexpr QLatin1String RefECF("B20j");
inline constexpr QLatin1String Emit("C01");
inline constexpr QLatin1String EnderEmit("C05");
inline constexpr QLatin1String Avulsa("D01");
inline constexpr QLatin1String Dest("E01");
inline constexpr QLatin1String EnderDest("E05");
inline constexpr QLatin1String Retirada("F01");
inline constexpr QLatin1String Entrega("G01");
inline constexpr QLatin1String AutXML("G50");
inline constexpr QLatin1String Det("H01");
inline constexpr QLatin1String Prod("I01"); // also CEST of 3.10 and nRECOPI
inline constexpr QLatin1String NVE("I05a"); // entered once per code: NVE is a repeated field, not a group
inline constexpr QLatin1String DI("I18");
inline constexpr QLatin1String Adi("I25");
inline constexpr QLatin1String DetExport("I50");
inline constexpr QLatin1String ExportInd("I52");
inline constexpr QLatin1String Rastro("I80");
inline constexpr QLatin1String VeicProd("J01");
inline constexpr QLatin1String Med("K01");
inline constexpr QLatin1String Arma("L01");
inline constexpr QLatin1String Comb("LA01");
inline constexpr QLatin1String CIDE("L105");
inline constexpr QLatin1String Encerrante("LA11");
inline constexpr QLatin1String ICMSComb("L109");
inline constexpr QLatin1String ICMSInter("L114");
inline constexpr QLatin1String ICMSCons("L117");
inline constexpr QLatin1String Imposto("M01");
inline constexpr QLatin1String ICMS("N01"); // each ICMS variant opens "N" + its field id suffix
inline constexpr QLatin1String ICMSUFDest("NA01");
inline constexpr QLatin1String IPI("O01");
inline constexpr QLatin1String IPITrib("O07");
inline constexpr QLatin1String IPINT("O08");
inline constexpr QLatin1String II("P01");
inline constexpr QLatin1String ISSQN("U01");
inline constexpr QLatin1String ImpostoDevol("U50"); // its IPI subgroup writes into the same record
inline constexpr QLatin1String Total("W01");
inline constexpr QLatin1String ICMSTot("W02");
inline constexpr QLatin1String ISSQNtot("W17");
inline constexpr QLatin1String RetTrib("W23");
inline constexpr QLatin1String Transp("X01");
inline constexpr QLatin1String Transporta("X03");
inline constexpr QLatin1String RetTransp("X11");
inline constexpr QLatin1String VeicTransp("X18");
inline constexpr QLatin1String Reboque("X22");
inline constexpr QLatin1String Vol("X26");
inline constexpr QLatin1String Lacres("X33");
inline constexpr QLatin1String Cobr("Y01");
inline constexpr QLatin1String Fat("Y02");
inline constexpr QLatin1String Dup("Y07");
inline constexpr QLatin1String Pag("YA01");     // the pag group of 4.00; each payment of 3.10
inline constexpr QLatin1String DetPag("YA01a"); // each payment of 4.00; its card writes into the same record
inline constexpr QLatin1String Troco("YA09");   // entered when vTroco is written
inline constexpr QLatin1String InfAdic("Z01");
inline constexpr QLatin1String ObsCont("Z04");
inline constexpr QLatin1String ObsFisco("Z07");
inline constexpr QLatin1String ProcRef("Z10");
inline constexpr QLatin1String Exporta("ZA01");
inline constexpr QLatin1String Compra("ZB01");
inline constexpr QLatin1String Cana("ZC01");
inline constexpr QLatin1String ForDia("ZC04");
inline constexpr QLatin1String Deduc("ZC10");
inline constexpr QLatin1String InfRespTec("ZD01");

} // namespace nfe::GrupoTxt
