#pragma once
// "CONFIRMAÇÃO DE RECEBIMENTO DE MATERIAL": the deliveries of a document's lines, with the
// customer's data, the total and the place for the signature.

#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

class TDatabase;
class TQRImage;
class TQRLabel;
class TQRMemoryRows;
class TQuickRep;

class TrelEntregaVendaitemF {
public:
    explicit TrelEntregaVendaitemF(TDatabase* db = nullptr);
    ~TrelEntregaVendaitemF();
    TrelEntregaVendaitemF(const TrelEntregaVendaitemF&) = delete;
    TrelEntregaVendaitemF& operator=(const TrelEntregaVendaitemF&) = delete;

    // The rows: the lines given (every live line of the document when none), each with its
    // deliveries or only its last one, by delivery date; with or without the label "Total:".
    void Prepara(int document, const QList<QVariant>& lines, bool lastOnly, bool totalLabel);

    // Header and footer texts, filled by Prepara.
    QString Cliente, Endereco, Telefone, Celular, CpfCnpj, IE, Usuario, OS, LocalEntrega;
    QString LocalData;   // "Cidade, _____ de Março de 2026"
    QString ImpressoPor; // the logged-in user
    rtl::TDateTime PrintedAt = 0;
    double Total = 0;

    TQuickRep* QuickRep1;
    TQRImage* QRImage1;
    TQRLabel* lblTotal; // "Total:"

    // The rows Prepara made: one per delivery of each line, a line of none with one row of its own.
    int RowCount() const;

    bool ShowPreview();
    bool ExportToPDF(const QString& path);
    QString ErrorText() const;

private:
    TDatabase* db_;
    std::unique_ptr<TQRMemoryRows> rows_;
};
