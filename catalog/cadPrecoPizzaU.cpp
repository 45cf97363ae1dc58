#include "catalog/cadPrecoPizzaU.h"

#include "core/DadosU.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

TcadPrecoPizzaF* cadPrecoPizzaF = nullptr;

namespace {

struct TPizzaRow {
    const char* caption;
    const char* normal; // column suffixes after PRECOPIZZA_ (ENT_ before them for delivery)
    const char* sweet;  // empty: no price of that kind
    const char* special;
};

const TPizzaRow kPizzaRows[] = {
    {"Pizza Extra Pequena:", "EP", "EP_DOCE", "EP_E"},
    {"Pizza Pequena Normal:", "P", "P_DOCE", "P_E"},
    {"Pizza Média Normal:", "M", "M_DOCE", "M_E"},
    {"Pizza Grande:", "G", "G_DOCE", "G_E"},
    {"Pizza Extra Grande:", "EG", "EG_DOCE", "EG_E"},
    {"Pizza 1/2 Metro:", "12M", "", "12M_E"},
    {"Pizza 1 Metro:", "1M", "", "1M_E"},
    {"Borda Pizza normal:", "BORDA", "", "BORDA_E"},
    {"Borda Pizza 1/2 Metro:", "BORDA12M", "", "BORDA12M_E"},
    {"Borda Pizza Metro:", "BORDAMETRO", "", "BORDAMETRO_E"},
    {"Pizza Promocional:", "E", "", ""},
};

QString PizzaColumn(bool delivery, const char* suffix)
{
    return QStringLiteral("PRECOPIZZA_") + (delivery ? QStringLiteral("ENT_") : QString()) + QLatin1String(suffix);
}

} // namespace

QStringList TcadPrecoPizzaF::PriceColumns(bool delivery)
{
    QStringList out;
    for (const TPizzaRow& r : kPizzaRows)
        for (const char* s : {r.normal, r.sweet, r.special})
            if (*s) out << PizzaColumn(delivery, s);
    return out;
}

TcadPrecoPizzaF::TcadPrecoPizzaF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadPrecoPizzaF"));
    SetCaption(QStringLiteral("Preço PIZZA"));
    SetClientSize(940, 470);
    SetPosition(poScreenCenter);

    qryPrecoPizza = new TQuery(db_);
    qryPrecoPizza->RequestLive = true;
    qryPrecoPizza->SQL.SetText(QStringLiteral("SELECT * FROM CAD_PRECOPIZZA ORDER BY PRECOPIZZA_CODIGO"));

    const vcl::TLabels label(this, 18);
    for (const bool delivery : {false, true}) {
        const int x = delivery ? 475 : 10;
        label(QStringLiteral("PREÇOS PARA PRODUTOS"), x, 8, 440);
        label(delivery ? QStringLiteral("COM NOME PIZZA ENTREGA") : QStringLiteral("COM NOME PIZZA"), x, 26, 440);
        const QString kinds[] = {QStringLiteral("Normal"), QStringLiteral("Doce"), QStringLiteral("Especial")};
        for (int k = 0; k < 3; ++k) label(kinds[k], x + 160 + k * 95, 50, 90);
        int top = 70;
        for (const TPizzaRow& r : kPizzaRows) {
            label(QString::fromUtf8(r.caption), x, top + 4, 155);
            const char* suffixes[] = {r.normal, r.sweet, r.special};
            for (int k = 0; k < 3; ++k) {
                if (!*suffixes[k]) continue;
                const QString column = PizzaColumn(delivery, suffixes[k]);
                auto* e = new TFlatEdit(this);
                e->SetName(QStringLiteral("ed") + column);
                e->SetMirav_Tipo(Tmiravtipo::Moeda);
                e->SetMirav_Value(0);
                e->SetBounds(x + 160 + k * 95, top, 90, 26);
                entries_.emplace_back(column, e);
            }
            top += 32;
        }
    }
    suiButton2 = new TButton(this);
    suiButton2->SetName(QStringLiteral("suiButton2"));
    suiButton2->SetCaption(QStringLiteral("F4 - Salvar"));
    suiButton2->SetBounds(790, 428, 140, 34);

    OnShow = [this](TObject* s) { FormShow(s); };
    suiButton2->OnClick = [this](TObject* s) { suiButton2Click(s); };
    DoCreate();
}

TcadPrecoPizzaF::~TcadPrecoPizzaF() { delete qryPrecoPizza; }

TFlatEdit* TcadPrecoPizzaF::Entry(const QString& column) const
{
    for (const auto& [name, e] : entries_)
        if (name == column) return e;
    return nullptr;
}

void TcadPrecoPizzaF::FormShow(TObject*)
{
    qryPrecoPizza->Close();
    qryPrecoPizza->Open();
    for (const auto& [column, e] : entries_)
        e->SetMirav_Value(qryPrecoPizza->IsEmpty() ? 0.0 : qryPrecoPizza->FieldByName(column)->AsFloat());
}

void TcadPrecoPizzaF::suiButton2Click(TObject*)
{
    // A save the database refused left the row pending: it is written again as it stands.
    if (qryPrecoPizza->State() == dsBrowse) {
        if (qryPrecoPizza->IsEmpty()) qryPrecoPizza->Append();
        else qryPrecoPizza->Edit();
    }
    for (const auto& [column, e] : entries_) {
        e->UpdateValue();
        qryPrecoPizza->FieldByName(column)->SetAsFloat(e->Mirav_Value());
    }
    qryPrecoPizza->Post();
    SetModalResult(mrOk);
    Close();
}
