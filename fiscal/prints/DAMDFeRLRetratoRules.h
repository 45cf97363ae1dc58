#pragma once
// What the portrait DAMDFE prints, without the report: the header numbers, the modal and cargo
// captions, the key, the protocol line, the road band's columns, the documents of a municipality
// dealt over two columns, the observations and the notices of the footer.

#include "fiscal/cte_mdfe/CteMdfeModel.h"

#include <QString>
#include <QStringList>

namespace damdfe {

QString NumeroMDFe(int nMDF);  // 999.999.999, zero-filled
QString Serie(int serie);      // three digits, zero-filled
QString ReportTitle(int nMDF); // "DAMDFe - MDFe nº " + the number
QString PdfKeywords(const CteMdfe::TMDFe& m);
// The 44 key digits after "MDFe" (the barcode) and the same in groups of four.
QString KeyDigits(const CteMdfe::TMDFe& m);
QString KeyGroups(const CteMdfe::TMDFe& m);

QString ModalCaption(int modal);
struct TQuantity {
    QString Caption, Value;
};
TQuantity SecondQuantity(const CteMdfe::TMDFe& m); // "QTDE MDF-e" when it carries manifests, else "QTDE NF-e"
QString WeightCaption(const CteMdfe::TMDFe& m);
QString Weight(const CteMdfe::TMDFe& m);     // ",#0.0000", Brazilian separators
QString CargoValue(const CteMdfe::TMDFe& m); // ",#0.00"

// The one line under "PROTOCOLO DE AUTORIZAÇÃO DE USO": the contingency notice, else the
// component's protocol, else the manifest's.
QString ProtocolLine(const CteMdfe::TMDFe& m, const QString& protocolo);

// The road band: one line per vehicle (traction first) and per driver.
QString Plate(const CteMdfe::TVeiculo& v);
QStringList Plates(const CteMdfe::TMDFe& m);
// Per vehicle: its owner's RNTRC, else the manifest's (of infANTT from layout 3.00 on, of the rodo before).
QStringList Rntrc(const CteMdfe::TMDFe& m);
QStringList DriverCpfs(const CteMdfe::TMDFe& m);
QStringList DriverNames(const CteMdfe::TMDFe& m);
QString InsuranceCaption(const CteMdfe::TMDFe& m); // "Responsável pelo Seguro - " + the party
// The toll vouchers, one line per device: the rodo's own when it has any, else those of infANTT.
struct TTollVouchers {
    QStringList Responsavel, Fornecedor, Comprovante;
};
TTollVouchers TollVouchers(const CteMdfe::TMDFe& m);
// The waterway band's terminals, one line each.
struct TTerminals {
    QStringList Codigos, Nomes;
};
TTerminals Terminals(const std::vector<CteMdfe::TTerminal>& terminais);

// The documents unloaded at one municipality: its caption and the lines dealt left (even) and
// right (odd).
struct TMunicipio {
    QString Caption;
    QStringList Left, Right;
};
// Paper CT-e lines carry the manifest issuer's CNPJ.
TMunicipio Municipio(const CteMdfe::TInfMunDescarga& d, const QString& cnpjEmitente);

// infCpl with "<BR>" (any case) and ";" as line breaks.
QString Observation(const QString& infCpl);
// The footer's two notices: the first (not sent or homologation), the second (the last match of
// cancelled, closed, denied).
struct TNotices {
    QString First, Second;
};
TNotices Notices(const CteMdfe::TMDFe& m, bool cancelada, bool encerrado);
QString PrintedLine(const QDateTime& agora, const QString& usuario);
QString DevelopedBy(const QString& sistema);

} // namespace damdfe
