#pragma once
// The print of the monthly credit balance: the customer's personal data over the month table.

#include <QString>
#include <QStringList>

#include <memory>

class TQRBand;
class TQRLabel;
class TQRMemo;
class TQuickRep;
struct TSaldoCustomer;

class TrelSaldoF {
public:
    TrelSaldoF(const TSaldoCustomer& customer, const QString& lineOfBusiness, const QStringList& lines);
    ~TrelSaldoF();
    TrelSaldoF(const TrelSaldoF&) = delete;
    TrelSaldoF& operator=(const TrelSaldoF&) = delete;

    TQuickRep* QuickRep1;
    TQRLabel* lblCliente; // "CLIENTE:" or "ASSOCIADO:"
    TQRLabel* lblNome;
    TQRMemo* mmSaldo; // the month table

    // The name line: the carrier's name and " - " first when it is filled.
    static QString NameOf(const TSaldoCustomer& customer);
    // The address line: street, ", Nº" and number, ", " and the neighbourhood.
    static QString AddressOf(const TSaldoCustomer& customer);

    bool Preview();
    bool Prepare();
    bool ExportToPDF(const QString& path);
    QString ErrorText() const;
};
