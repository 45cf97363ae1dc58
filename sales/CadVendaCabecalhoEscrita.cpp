#include "sales/CadVendaCabecalhoEscrita.h"

#include "platform/data/DB.h"


namespace CadVendaCabecalhoEscrita {

namespace {

SaleDocument::THeaderDraft* Rascunho(const TDataSet& header) { return TDocumentoDoCabecalho::TVinculo::De(header); }

// The draft that takes a write now: the header bound to a document, shown in browse on a row.
SaleDocument::THeaderDraft* Mostrado(TDataSet& header)
{
    SaleDocument::THeaderDraft* draft = Rascunho(header);
    if (!draft || !header.Active() || header.State() != dsBrowse || header.IsEmpty()) return nullptr;
    return draft;
}

// A value as the field's own write would refuse it: a read-only field, a text longer than its column.
QVariant Aceito(const TField& f, const QVariant& v)
{
    if (f.ReadOnly) throw EDatabaseError(QStringLiteral("Campo '%1' não pode ser modificado").arg(f.FieldName()));
    if ((f.DataType() == ftString || f.DataType() == ftMemo) && v.isValid() && !v.isNull())
        return data::CheckedText(f.FieldName(), v.toString(), f.DataType() == ftString ? f.Size() : 0);
    return v;
}

} // namespace

TDocumentoDoCabecalho::TDocumentoDoCabecalho(TDataSet& header, SaleDocument::THeaderDraft& draft)
    : vinculo_(header, draft)
{
    header.SetViewWriter([&header](TField& field, const QVariant& value) {
        if (!Mostrado(header))
            throw EDatabaseError(QStringLiteral("%1: o cabeçalho não está sendo editado").arg(header.Name));
        GravaColuna(header, field.FieldName(), value);
    });
}

void Grava(TDataSet& header, const TCampos& columns)
{
    SaleDocument::THeaderDraft* draft = Mostrado(header);
    if (!draft) {
        CampoGravaTodos(&header, columns);
        return;
    }
    QList<QPair<QString, QVariant>> shown, asRead;
    std::vector<const char*> named;
    for (const auto& [column, value] : columns) {
        const TField* f = header.FindField(QLatin1String(column));
        if (!f || f->FieldKind() != fkData) continue;
        shown.append({f->FieldName(), Aceito(*f, value)});
        if (!f->origin.isEmpty()) asRead.append({f->origin, f->Value()});
        named.push_back(column);
    }
    if (shown.isEmpty()) return;
    header.ShowValues(shown, TDataSet::TShowNotice::EachField);
    // The document holds each value as the header now shows it, converted to the field's type.
    TCampos held;
    for (const char* column : named) held.emplace_back(column, header.FieldByName(QLatin1String(column))->Value());
    draft->Set(held, asRead);
}

void Grava(TDataSet& header, const SaleDocumentHeader::THeaderChange& change) { Grava(header, change.Columns()); }

void GravaColuna(TDataSet& header, const QString& column, const QVariant& value)
{
    const QByteArray name = column.toLatin1();
    Grava(header, TCampos{{name.constData(), value}});
}

void GravaTexto(TDataSet& header, const QString& column, const QString& text)
{
    TField* f = header.FieldByName(column);
    if (f->AsString() == text) return;
    if (!Mostrado(header)) {
        f->SetAsString(text);
        return;
    }
    // An empty text clears a field that is not text, as typing nothing in a numeric edit does.
    const bool texto = f->DataType() == ftString || f->DataType() == ftMemo;
    GravaColuna(header, f->FieldName(), text.isEmpty() && !texto ? QVariant() : QVariant(text));
}

void Toca(TDataSet& header)
{
    if (header.State() != dsEdit && header.State() != dsInsert) return;
    TField* nf = header.FieldByName(QStringLiteral("NF"));
    nf->SetValue(nf->Value());
}

void Desiste(TDataSet& header)
{
    header.Cancel();
    // Uncached too when the header shows what the document alone holds: the draft ends with the
    // cache, and the values the header only showed go back.
    if (!header.CachedUpdates() && !header.HoldsShown() && !Mostrando(header)) return;
    header.CancelUpdates();
    header.SetCachedUpdates(false);
}

bool Mostrando(const TDataSet& header)
{
    const SaleDocument::THeaderDraft* draft = Rascunho(header);
    return draft && !draft->Written().isEmpty();
}

bool Editando(const TDataSet& header) { return header.State() == dsEdit || header.State() == dsInsert; }

bool Novo(const TDataSet& header) { return header.State() == dsInsert; }

bool Alterando(const TDataSet& header) { return header.State() == dsEdit; }

} // namespace CadVendaCabecalhoEscrita
