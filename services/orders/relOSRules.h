#pragma once
// What the printed sheets of an order say, free of the report layout: the labels of the
// equipment block by line of business, the equipment values (a fleet vehicle's in place of the
// order's), the customer's document labels and address lines, the place-and-date line.

#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>
#include <QVariantMap>

namespace relOSRules {

enum class TSheet {
    Opening,  // the full-page sheet
    HalfPage, // the half-page sheet
    Progress, // the progress sheet
    Closing
}; // the closing document

struct TLabels {
    QString Heading, Aparelho, Modelo, NrSerie, Ano, Asset, Fabricante, Acessorios;
};
TLabels Labels(const QString& lineOfBusiness, TSheet sheet);

// The six values of the equipment block, in the order of TLabels. `row`: the sheet's order row
// (column names upper case), with the fleet vehicle's columns.
struct TEquipment {
    QString Aparelho, Modelo, NrSerie, Ano, Fabricante, Asset;
};
TEquipment Equipment(const QVariantMap& row, const QString& lineOfBusiness);

// "C.P.F.:" / "R.G.:" for an individual ("FÍSICA"), else "C.N.P.J.:" / "I.E.:".
QString DocumentLabel(const QString& tipoCliente);
QString SecondDocumentLabel(const QString& tipoCliente);
// The full-page sheet's address (street " - " CEP) and the half-page sheet's (street, the
// neighbourhood, city and state).
QString Address(const QVariantMap& row);
QString HalfPageAddress(const QVariantMap& row);

// "Campinas, 5 de Março de 2026."
QString PlaceAndDate(const QString& city, rtl::TDateTime date);

// The customer's document under its mask ("999.999.999-99" for an individual, else
// "99.999.999/9999-99") when it has the mask's digits; otherwise as stored.
QString MaskedDocument(const QString& tipoCliente, const QString& document);

// Item lines: a whole quantity without decimals ("2"), else "2,50"; the group heading of a kind
// ("SERVIÇOS", "PRODUTOS/SERVIÇOS", else the kind).
QString QuantityText(double quantity);
QString KindHeading(const QString& tipoServico);
QString Money(double value); // "###,###,##0.00"

// The instalment paragraph: "1ºVenc.:05/03/2026 Valor:50,00 (PAGO 50,00) - 2ºVenc.:..." with no
// separator after the last entry.
struct TInstalmentLine {
    rtl::TDateTime Vencimento = 0;
    double Valor = 0;
    bool Recebida = false;
    double Recebido = 0; // what was received, change taken off
};
QString InstalmentParagraph(const QList<TInstalmentLine>& lines);
// The progress sheet's memo: the remarks, then each entry followed by " - " (the last one too, as
// that sheet has always printed it).
QString ProgressMemo(const QString& observacoes, const QList<TInstalmentLine>& lines);

// A row's value as printed text: dates "dd/mm/yyyy", the rest as stored.
QString Text(const QVariantMap& row, const char* column);
QString DateText(const QVariant& v);

} // namespace relOSRules
