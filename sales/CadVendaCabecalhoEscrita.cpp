#include "sales/CadVendaCabecalhoEscrita.h"

#include "platform/data/DB.h"

#include <functional>
#include <utility>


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

using TBegun = SaleDocument::THeaderDraft::TBegun;

// The draft of a header that only shows it (marked a view): the document alone holds its edit.
// A header still edited by its dataset (not marked) has its edit begun by the dataset's own.
SaleDocument::THeaderDraft* Vista(const TDataSet& header) { return header.ViewOnly() ? Rascunho(header) : nullptr; }

bool EmEdicao(const TDataSet& header) { return header.State() == dsEdit || header.State() == dsInsert; }

} // namespace

// What the screen of a bound header is told. Its source: when the document's edit begins or ends
// with no state change of the dataset's own (which its source hears by itself). Its reactions to
// a stored document's edit begun.
struct TDocumentoDoCabecalho::TTela {
    TDataSource* Fonte = nullptr;
    std::function<void()> AoAlterar;
};

namespace {

const TDocumentoDoCabecalho::TTela* TelaDe(const TDataSet& header)
{
    return CadVendaVinculo::TVinculo<TDocumentoDoCabecalho::TTela>::De(header);
}

void Muda(const TDataSet& header, SaleDocument::THeaderDraft& draft, TBegun how)
{
    if (draft.Begun() == how) return;
    draft.Begin(how);
    if (const TDocumentoDoCabecalho::TTela* tela = TelaDe(header); tela && tela->Fonte)
        data::Invoke(tela->Fonte->OnStateChange, tela->Fonte);
}

// Begins the document's edit unless one is begun already.
void Abre(const TDataSet& header, TBegun how)
{
    if (SaleDocument::THeaderDraft* draft = Rascunho(header); draft && draft->Begun() == TBegun::None)
        Muda(header, *draft, how);
}

} // namespace

// An edit the dataset begins by itself begins the document's, and its end ends it; an edit the
// document began is left to the document.
class TDocumentoDoCabecalho::TEspelho : public TDataLink {
public:
    explicit TEspelho(SaleDocument::THeaderDraft& draft) : draft_(draft) {}
    void StateChanged() override
    {
        const TDataSet* header = DataSet();
        if (header && EmEdicao(*header)) {
            if (draft_.Begun() != TBegun::None) return;
            draft_.Begin(header->State() == dsInsert ? TBegun::New : TBegun::Stored);
            dele_ = true;
        } else if (dele_) {
            dele_ = false;
            draft_.Begin(TBegun::None);
        }
    }
    // The dataset's edit under way is its own, not one begun inside the document's.
    bool Dele() const { return dele_; }

private:
    SaleDocument::THeaderDraft& draft_;
    bool dele_ = false;
};

TDocumentoDoCabecalho::TDocumentoDoCabecalho(TDataSet& header, SaleDocument::THeaderDraft& draft, TDataSource& source)
    : header_(header), vinculo_(header, draft), espelho_(std::make_unique<TEspelho>(draft)),
      tela_(std::make_unique<TTela>()), telaVinculo_(header, *tela_)
{
    header.SetViewWriter([&header](TField& field, const QVariant& value) {
        if (!Mostrado(header))
            throw EDatabaseError(QStringLiteral("%1: o cabeçalho não está sendo editado").arg(header.Name));
        // A control typed over a shown document alters it, as typing began the dataset's edit.
        Comeca(header);
        GravaColuna(header, field.FieldName(), value);
    });
    espelho_->SetDataSource(&source);
    espelho_->StateChanged();
    tela_->Fonte = &source;
}

TDocumentoDoCabecalho::~TDocumentoDoCabecalho() = default;

void TDocumentoDoCabecalho::AoAlterar(std::function<void()> reacoes)
{
    tela_->AoAlterar = reacoes;
    // The dataset's own edit (a plain Edit of it) reacts as the document's begin does; a control's
    // edit inside the document's does not react again.
    header_.AfterEdit = [this, reacoes = std::move(reacoes)](TDataSet*) {
        if (espelho_->Dele() && reacoes) reacoes();
    };
}

void Comeca(TDataSet& header)
{
    SaleDocument::THeaderDraft* draft = Vista(header);
    if (!draft) {
        // Its own edit begins the document's, with the reactions (AoAlterar).
        if (header.State() == dsBrowse) header.Edit();
        return;
    }
    if (draft->Begun() != TBegun::None || !header.Active() || header.IsEmpty()) return;
    Muda(header, *draft, TBegun::Stored);
    if (const TDocumentoDoCabecalho::TTela* tela = TelaDe(header); tela && tela->AoAlterar) tela->AoAlterar();
}

void ComecaNovo(TDataSet& header)
{
    SaleDocument::THeaderDraft* draft = Vista(header);
    if (!draft) {
        // Its own append begins the document's.
        header.Append();
        return;
    }
    if (draft->Begun() != TBegun::None || !header.Active()) return;
    // An empty row shown as added, the draft's new header; then the dataset's new-record and
    // after-insert work, which its append would have run: what they write goes to the draft as any
    // write of the header does.
    header.AddShown({});
    draft->Add({});
    Muda(header, *draft, TBegun::New);
    try {
        data::Invoke(header.OnNewRecord, &header);
    } catch (...) {
        // As an append whose new record fails: the new header is given up.
        Desiste(header);
        throw;
    }
    data::Invoke(header.AfterInsert, &header);
}

void Retoma(TDataSet& header)
{
    if (Vista(header)) {
        if (header.Active() && !header.IsEmpty()) Abre(header, TBegun::Stored);
        return;
    }
    if (header.State() == dsBrowse) {
        // The alteration's reactions ran when the edit was first begun.
        auto afterEdit = std::exchange(header.AfterEdit, nullptr);
        try {
            header.Edit();
        } catch (...) {
            header.AfterEdit = std::move(afterEdit);
            throw;
        }
        header.AfterEdit = std::move(afterEdit);
    }
}

void Termina(TDataSet& header)
{
    if (SaleDocument::THeaderDraft* draft = Rascunho(header)) Muda(header, *draft, TBegun::None);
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
    header.ShowValues(shown, TDataSet::TShowNotice::FieldsOnly);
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
    Termina(header);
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

bool Editando(const TDataSet& header)
{
    const SaleDocument::THeaderDraft* draft = Rascunho(header);
    return draft ? draft->Begun() != TBegun::None : EmEdicao(header);
}

bool Novo(const TDataSet& header)
{
    const SaleDocument::THeaderDraft* draft = Rascunho(header);
    return draft ? draft->Begun() == TBegun::New : header.State() == dsInsert;
}

bool Alterando(const TDataSet& header)
{
    const SaleDocument::THeaderDraft* draft = Rascunho(header);
    return draft ? draft->Begun() == TBegun::Stored : header.State() == dsEdit;
}

} // namespace CadVendaCabecalhoEscrita
