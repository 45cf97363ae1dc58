#include "sales/CadVendaDetalhesEscrita.h"

#include "platform/data/DB.h"
#include "platform/data/DBTables.h"
#include "sales/CadVendaColeta.h"
#include "sales/SaleDocumentDraft.h"

#include <algorithm>

namespace CadVendaDetalhes {

namespace {

using TColunas = SaleDocument::TRowsDraft::TColumns;

bool Nulo(const QVariant& v) { return !v.isValid() || v.isNull(); }
bool Mesmo(const QVariant& a, const QVariant& b) { return Nulo(a) ? Nulo(b) : !Nulo(b) && a == b; }
bool Blob(const TField& f) { return f.DataType() == ftBlob || f.DataType() == ftMemo || f.DataType() == ftGraphic; }
// A column the draft holds: a data field over a base column.
bool DaTabela(const TField& f) { return f.FieldKind() == fkData && !f.origin.isEmpty(); }

SaleDocument::TRowsDraft& Rascunho(CadVendaColeta::TRascunhos& drafts, const TDataSet& rows)
{
    const auto it = drafts.Linhas.find(&rows);
    if (it == drafts.Linhas.end())
        throw EDatabaseError(rows.Name + QStringLiteral(": as linhas não seguem o documento"));
    return it->second;
}

// The current row as the draft knows a row: every base column but the blobs, as it stands.
TColunas ComoEsta(const TDataSet& rows)
{
    TColunas row;
    for (int i = 0; i < rows.FieldCount(); ++i)
        if (const TField* f = rows.Fields(i); DaTabela(*f) && !Blob(*f)) row.append({f->origin, f->Value()});
    return row;
}

// Each field named, found before anything is shown (an unknown name raises here).
std::vector<const TField*> Campos(const TDataSet& rows, const TValores& values)
{
    std::vector<const TField*> fields;
    for (const auto& [name, value] : values) fields.push_back(rows.FieldByName(name));
    return fields;
}

// The complement rows shown for one line while it lives, then for the line shown before.
class TNaLinha {
public:
    TNaLinha(TDataSet& rows, const QVariant& line) : rows_(rows), filter_(rows.Filter()), filtered_(rows.Filtered())
    {
        rows.SetFilter(QStringLiteral("COD_VENDAITEM=") + QString::number(line.toInt()));
        rows.SetFiltered(true);
    }
    ~TNaLinha()
    {
        try {
            rows_.SetFilter(filter_);
            rows_.SetFiltered(filtered_);
        } catch (const std::exception&) {
            // The rows follow the current line again at its next move.
        }
    }
    TNaLinha(const TNaLinha&) = delete;
    TNaLinha& operator=(const TNaLinha&) = delete;

private:
    TDataSet& rows_;
    QString filter_;
    bool filtered_;
};

const QString kTexto = QStringLiteral("VENDAITEMCOMPL_DESCRICAO");

} // namespace

void Acrescenta(CadVendaColeta::TRascunhos& drafts, TDataSet& rows, const TValores& values)
{
    SaleDocument::TRowsDraft& draft = Rascunho(drafts, rows);
    const std::vector<const TField*> fields = Campos(rows, values);
    rows.AddShown(values);
    // The draft takes the values as the fields hold them (their types and sizes), as a post gives them.
    TColunas added;
    for (const TField* f : fields)
        if (DaTabela(*f) && !Nulo(f->Value())) added.append({f->origin, f->Value()});
    draft.Add(added);
}

void Altera(CadVendaColeta::TRascunhos& drafts, TDataSet& rows, const TValores& values)
{
    SaleDocument::TRowsDraft& draft = Rascunho(drafts, rows);
    const std::vector<const TField*> fields = Campos(rows, values);
    const TColunas before = ComoEsta(rows);
    std::vector<QVariant> was;
    for (const TField* f : fields) was.push_back(f->Value());
    rows.ShowValues(values);
    TColunas changed, changedWas;
    for (size_t i = 0; i < fields.size(); ++i)
        if (const TField* f = fields[i]; DaTabela(*f) && !Mesmo(was[i], f->Value())) {
            changed.append({f->origin, f->Value()});
            changedWas.append({f->origin, was[i]});
        }
    if (!changed.isEmpty()) draft.Change(before, changed, changedWas);
}

void Remove(CadVendaColeta::TRascunhos& drafts, TDataSet& rows)
{
    SaleDocument::TRowsDraft& draft = Rascunho(drafts, rows);
    const TColunas before = ComoEsta(rows);
    rows.DropShown();
    draft.Remove(before);
}

TValores Atual(const TDataSet& rows)
{
    TValores row;
    for (int i = 0; i < rows.FieldCount(); ++i)
        if (const TField* f = rows.Fields(i); f->FieldKind() == fkData) row.append({f->FieldName(), f->Value()});
    return row;
}

void Grava(CadVendaColeta::TRascunhos& drafts, TDataSet& rows, const TEmEdicao& row, const TValores& values)
{
    if (!row.Nova) {
        Altera(drafts, rows, values);
        return;
    }
    TValores added = row.Valores;
    for (const auto& [name, value] : values) {
        const auto same = [&](const QPair<QString, QVariant>& p) {
            return p.first.compare(name, Qt::CaseInsensitive) == 0;
        };
        if (const auto it = std::find_if(added.begin(), added.end(), same); it != added.end()) it->second = value;
        else added.append({name, value});
    }
    Acrescenta(drafts, rows, added);
}

void Complemento(TDatabase& db, CadVendaColeta::TRascunhos& drafts, TDataSet& rows, const QVariant& document,
                 const QVariant& line, const QVariant& text)
{
    if (!rows.Active() || Nulo(line)) return;
    const TNaLinha shown(rows, line);
    rows.First();
    if (!rows.IsEmpty()) {
        Altera(drafts, rows, {{kTexto, text}});
    } else if (!Nulo(text) && !text.toString().isEmpty()) {
        // The key from its generator, as the insert's trigger would draw it: the row shown then
        // stands for the stored one, so a later change or removal finds it before the document is
        // read again.
        Acrescenta(drafts, rows,
                   {{QStringLiteral("VENDAITEMCOMPL_CODIGO"),
                     QVariant::fromValue(db.GenId(QStringLiteral("GEN_VENDAITEMCOMPL_ID")))},
                    {QStringLiteral("NOTA_FISCAL"), document},
                    {QStringLiteral("COD_VENDAITEM"), line},
                    {kTexto, text}});
    }
}

void RemoveComplementos(CadVendaColeta::TRascunhos& drafts, TDataSet& rows, const QVariant& line)
{
    if (!rows.Active() || Nulo(line)) return;
    const TNaLinha shown(rows, line);
    for (rows.First(); !rows.IsEmpty(); rows.First()) Remove(drafts, rows);
}

} // namespace CadVendaDetalhes
