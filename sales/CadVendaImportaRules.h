#pragma once
// A supplier NF-e staged in CAD_PRECOMPRA as what a purchase takes from it: its lines, the header
// it starts from and a payable per duplicate, as columns and values for the document's rows.

#include "sales/CadVendaCampos.h"
#include "sales/ImportaItensU.h"
#include "sales/SaleDocumentHeader.h"
#include "sales/SaleLinesImport.h"

#include <QDate>
#include <QDateTime>
#include <QString>

class TDatabase;

namespace CadVendaImporta {

struct TStaged {
    std::vector<TCampos> Lines; // the lines, in the staged order
    QString Refusal;            // the first item that cannot be taken; empty when all can
    bool HideProgress = false;  // the refusal hides the import screen's progress bar
    int Count = 0;              // the items staged
};
// The staged items of the key in their order, as the sale lines make them of the note's items
// (SaleLines::NoteLines), each as the columns of a new row of the line list.
TStaged StagedLines(TDatabase& db, const QString& key);
// A note's line as the columns of its row, in the order the row takes them.
TCampos LineColumns(const SaleLines::TNoteLine& line);

// The file the import read: the file name typed, in its folder (Windows form), or else the entry
// selected in the screen's list.
QString ImportedFile(const ImportaItens::TNFe& nfe);
// The header's key (the digits) and series ("0" for none) as the import starts.
SaleDocumentHeader::THeaderChange HeaderKey(const ImportaItens::TNFe& nfe);
// The header from the NF-e once its lines are in: issue date, supplier, entry date (from the day
// the note is taken in, today when the note names none) and number.
SaleDocumentHeader::THeaderChange HeaderFromNfe(const ImportaItens::TNFe& nfe);

// The header values a payable of the purchase carries.
struct TPayableHeader {
    QVariant Department, Customer, Document, EntryNumber;
    QVariant User;           // the login that creates the payables
    rtl::TDateTime Date = 0; // DT_VENDA: the payables are dated its day
    static TPayableHeader FromRow(const TDataSet& header, const QVariant& user);
};
// A payable of the purchase: one duplicate of the NF-e, of `Total`, numbered from 1.
struct TPayable {
    TPayableHeader Header;
    int Total = 0, Number = 0;
    QDateTime Day; // the purchase's day, at its start; none without a date
    QDate Due;
    rtl::Currency Value;
    // Its columns in the order the row takes them.
    TCampos Columns() const;
};
std::vector<TPayable> Payables(const ImportaItens::TNFe& nfe, const TPayableHeader& header);

// The imported XML (a path of the data root's form) renamed "(IMPORTADO) " in its own folder,
// over an earlier file of that name.
void MarcaImportado(const QString& path);

} // namespace CadVendaImporta
