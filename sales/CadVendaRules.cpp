#include "sales/CadVendaRules.h"

#include "platform/data/DB.h"

#include <cmath>

namespace CadVendaRules {

namespace {

QVariant RowValue(const TDataSet& row, const char* name)
{
    TField* f = row.FindField(QLatin1String(name));
    return f ? f->Value() : QVariant();
}

QString RowText(const TDataSet& row, const char* name)
{
    QVariant v = RowValue(row, name);
    return v.isNull() ? QString() : v.toString();
}

void WriteText(TDataSet& row, const char* name, const QVariant& value)
{
    TField* f = row.FindField(QLatin1String(name));
    if (!f) return;
    if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isNull())) f->Clear();
    else f->SetAsString(value.toString());
}

}  // namespace

TDocumentState TDocumentState::FromRow(const TDataSet& row)
{
    TDocumentState s;
    s.BoOrcamento = RowValue(row, "BO_ORCAMENTO");
    if (!s.BoOrcamento.isNull()) s.BoOrcamento = s.BoOrcamento.toString();
    s.EntradaSaida = RowText(row, "ENTRADA_SAIDA");
    s.Devolucao = RowText(row, "DEVOLUCAO");
    s.StatusNota = RowText(row, "STATUS_NOTA");
    s.Status = RowText(row, "STATUS");
    s.TipoNota = RowText(row, "TIPO_NOTA");
    s.Excluido = RowText(row, "EXCLUIDO");
    return s;
}

void TDocumentState::ToRow(TDataSet& row) const
{
    WriteText(row, "BO_ORCAMENTO", BoOrcamento);
    WriteText(row, "ENTRADA_SAIDA", EntradaSaida);
    WriteText(row, "DEVOLUCAO", Devolucao);
    WriteText(row, "STATUS_NOTA", StatusNota);
    WriteText(row, "STATUS", Status);
    WriteText(row, "TIPO_NOTA", TipoNota);
    WriteText(row, "EXCLUIDO", Excluido);
}

TDocumentKind Classify(const TDocumentState& state, const QString& lineOfBusiness)
{
    if (state.IsExcluded()) return TDocumentKind::Excluded;
    if (state.IsOpenCounterBill()) return TDocumentKind::OpenCounterBill;
    if (state.IsReturn()) return TDocumentKind::Return;
    const QString business = lineOfBusiness.trimmed();
    if (state.IsOpenForm()) {
        if (business == QLatin1String("LOJA DE ROUPA")) return TDocumentKind::Conditional;
        if (business == QLatin1String("HOTEL") || business == QLatin1String("ESTACIONAMENTO")) return TDocumentKind::CheckIn;
        return TDocumentKind::Quote;
    }
    return state.IsIncoming() ? TDocumentKind::Purchase : TDocumentKind::Sale;
}

QString KindName(TDocumentKind kind)
{
    switch (kind) {
    case TDocumentKind::Sale: return QStringLiteral("venda");
    case TDocumentKind::Purchase: return QStringLiteral("compra");
    case TDocumentKind::Return: return QStringLiteral("devolução");
    case TDocumentKind::Quote: return QStringLiteral("orçamento");
    case TDocumentKind::Conditional: return QStringLiteral("condicional");
    case TDocumentKind::CheckIn: return QStringLiteral("check-in");
    case TDocumentKind::OpenCounterBill: return QStringLiteral("conta aberta");
    case TDocumentKind::Excluded: return QStringLiteral("excluído");
    }
    return QString();
}

TDocumentState NewScreenRow(bool purchaseMode, bool startsOpen)
{
    TDocumentState s;
    s.TipoNota = Valor::Normal;
    s.Status = Valor::Normal;
    s.EntradaSaida = purchaseMode ? Valor::Entrada : Valor::Saida;
    s.StatusNota = purchaseMode ? Valor::Compra : Valor::Venda;
    s.BoOrcamento = (startsOpen && !purchaseMode) ? QStringLiteral("S") : QStringLiteral("N");
    return s;
}

TDocumentState NewCounterBill()
{
    TDocumentState s;
    s.TipoNota = Valor::Normal;
    s.Status = Valor::Normal;
    s.EntradaSaida = Valor::Saida;
    s.StatusNota = Valor::OrcamentoPdv;
    s.BoOrcamento = QString(QLatin1String(""));
    return s;
}

QString StatusNotaOnSave(const TDocumentState& state)
{
    if (state.StatusNota == Valor::Emitida) return state.StatusNota;
    if (state.IsOpenForm()) return Valor::Orcamento;
    if (state.StatusNota.contains(QLatin1String("PDV"))) return state.StatusNota;
    return Valor::Venda;
}

void FiscalNumberGiven(TDocumentState& state)
{
    if (state.StatusNota != Valor::Emitida) state.StatusNota = Valor::Pendente;
}

void FiscalDocumentCancelled(TDocumentState& state) { state.Status = Valor::Cancelado; }

void FiscalDocumentGivenUp(TDocumentState& state)
{
    state.StatusNota = state.IsOpenForm() ? Valor::Orcamento : Valor::Venda;
}

void Close(TDocumentState& state)
{
    state.BoOrcamento = QStringLiteral("N");
    state.StatusNota = Valor::Venda;
}

void Reopen(TDocumentState& state)
{
    state.BoOrcamento = QStringLiteral("S");
    state.StatusNota = Valor::Orcamento;
}

void Exclude(TDocumentState& state) { state.Excluido = QStringLiteral("S"); }

int KeyFromDrawn(qint64 drawn) { return drawn == 0 ? 1 : int(drawn); }

std::vector<TBarSlot> BarRow(int screenWidth, int row, int left)
{
    const int buttons = row == 1 ? 10 : 11;
    const int reserve = row == 1 ? 63 : 67;
    const int width = int(std::lround(double(screenWidth - reserve) / buttons));
    std::vector<TBarSlot> bar;
    for (int i = 0; i < buttons; ++i) {
        bar.push_back({left, i == buttons - 1 ? width + 2 : width});
        left += width + 4;
    }
    return bar;
}

bool ModelHasAccessKey(const QString& modelText)
{
    const QString t = modelText.trimmed();
    for (const char* m : {"65", "55", "57", "59"})
        if (t.startsWith(QLatin1String(m))) return true;
    return false;
}

}  // namespace CadVendaRules
