/*
 * Lays out a report in the constructor and fills it in Load. The page holds callbacks that read
 * now_ and listagem_ while printing, so Load has to run before the report is shown or printed. The
 * detail cells take their text from rows_ by column name, while the bold mark and the summary come
 * straight from listagem_; both are built from the same listing and must stay in step.
 */
#include "services/stays/relCacambasLocadasU.h"

#include "core/DadosU.h"
#include "people/PeopleCommon.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "services/stays/StaysPrintParts.h"

namespace CacLocR = relCacambasLocadasRules;

namespace {

// The columns: caption, left, width.
struct TCacLocColuna {
    // Must equal one of the column names that Load gives to TQRMemoryRows, since the detail cell
    // finds its value by it.
    const char* Campo;
    const char* Titulo;
    double Left, Width;
};
// Each column starts 6 after the end of the one before, as in 46 + 130 + 6 = 182, and the last
// ends at 304 + 414 = 718, the full width used by the title.
const TCacLocColuna kCacLocColunas[] = {{"SEQ", "Seq.", 0, 40},
                                        {"LOCACAO", "Dt.Locação", 46, 130},
                                        {"DIARIAS", "Diárias", 182, 50},
                                        {"CACAMBA", "Caçamba", 238, 60},
                                        {"CLIENTE", "Cliente", 304, 414}};

} // namespace

TrelCacambasLocadasF::TrelCacambasLocadasF(TDatabase* db) : db_(PeopleCommon::DatabaseOr(db))
{
    QuickRep1 = new TQuickRep(QStringLiteral("relCacambasLocadasF"));
    QuickRep1->ReportTitle = QStringLiteral("Listagem de Caçambas");
    QuickRep1->PaperSize = A4;
    QuickRep1->Orientation = poPortrait;
    QuickRep1->TwoPass = TQuickRep::tpAlways;

    TQRBand* h = QuickRep1->AddBand(rbPageHeader, QStringLiteral("PageHeaderBand1"));
    h->Height = 110;
    QRImage1 = h->Add<TQRImage>(QStringLiteral("QRImage1"));
    QRImage1->SetBounds(0, 0, 220, 60);
    QRImage1->Center = true;
    StaysPrintParts::Label(h, 560, 0, 158, QStringLiteral("Sistema Mirav"), false, 7)->Alignment = taRightJustify;
    TQRLabel* data = StaysPrintParts::Label(h, 560, 14, 158, QString());
    data->Alignment = taRightJustify;
    data->OnPrint = [this](QString& v) { v = QStringLiteral("Data: ") + now_.toString(QStringLiteral("dd/MM/yyyy")); };
    TQRLabel* hora = StaysPrintParts::Label(h, 560, 28, 158, QString());
    hora->Alignment = taRightJustify;
    hora->OnPrint = [this](QString& v) { v = QStringLiteral("Hora: ") + now_.toString(QStringLiteral("HH:mm")); };
    TQRLabel* pagina = StaysPrintParts::Label(h, 560, 42, 158, QString());
    pagina->Alignment = taRightJustify;
    pagina->OnPrint = [this](QString& v) {
        // The floor of 1 keeps a page total of zero from printing as "1/0".
        v = QStringLiteral("Página: %1/%2").arg(QuickRep1->PageNumber()).arg(std::max(1, QuickRep1->TotalPages()));
    };
    StaysPrintParts::Label(h, 0, 66, 718, QStringLiteral("LISTAGEM DE CAÇAMBAS"), true, 14)->Alignment = taCenter;
    for (const TCacLocColuna& c : kCacLocColunas)
        StaysPrintParts::Label(h, c.Left, 92, c.Width, QString::fromUtf8(c.Titulo), true);

    TQRBand* d = QuickRep1->AddBand(rbDetail, QStringLiteral("DetailBand1"));
    d->Height = 16;
    for (const TCacLocColuna& c : kCacLocColunas) {
        auto* t = d->Add<TQRDBText>(QString());
        t->DataField = QLatin1String(c.Campo);
        t->SetBounds(c.Left, 1, c.Width, 14);
        t->Font.Size = 8;
        // Kept so that the band's BeforePrint can change the font of this one cell.
        if (QLatin1String(c.Campo) == QLatin1String("CACAMBA")) cacamba_ = t;
    }
    d->BeforePrint = [this, d](bool&) {
        // RecordNumber is taken as counting from 1, so record 1 is white and reads Linhas[0], and
        // record 2 is grey. The range check covers a band printed with no current record.
        const int n = QuickRep1->RecordNumber();
        // Rows alternate between white and the button face's grey.
        d->Color = n % 2 == 0 ? QColor(0xF0, 0xF0, 0xF0) : QColor(Qt::white);
        const bool repetida = n >= 1 && n <= int(listagem_.Linhas.size()) && listagem_.Linhas[size_t(n - 1)].Repetida;
        // Set on each row, to true or false, because one cell object serves the whole list and
        // would otherwise stay bold after the first repeated unit.
        if (cacamba_) cacamba_->Font.Bold = repetida;
    };

    TQRBand* s = QuickRep1->AddBand(rbSummary, QStringLiteral("SummaryBand1"));
    s->Height = 30;
    TQRLabel* resumo = StaysPrintParts::Label(s, 0, 8, 718, QString(), true);
    resumo->OnPrint = [this](QString& v) { v = listagem_.Resumo(); };
}

// The report goes first; rows_, which it points to, is a member and is destroyed only after this
// body has run.
TrelCacambasLocadasF::~TrelCacambasLocadasF() { delete QuickRep1; }

void TrelCacambasLocadasF::Load(const QVariantMap& company, const QDateTime& now)
{
    // One moment serves the printed date, the printed hour and the day count, so they agree even
    // when printing runs past midnight.
    now_ = now.isValid() ? now : QDateTime::currentDateTime();
    listagem_ = CacLocR::Monta(CacLocR::Linhas(*db_), now_.date());
    std::vector<QVariantList> linhas;
    for (const CacLocR::TImpressa& r : listagem_.Linhas)
        linhas.push_back({r.Seq, r.Locacao, r.Diarias, r.Cacamba, r.Cliente});
    // The names are in the order of the values pushed above; a new column has to be added at the
    // same place in both lists.
    rows_ = std::make_unique<TQRMemoryRows>(QStringList{QStringLiteral("SEQ"), QStringLiteral("LOCACAO"),
                                                        QStringLiteral("DIARIAS"), QStringLiteral("CACAMBA"),
                                                        QStringLiteral("CLIENTE")},
                                            std::move(linhas));
    // The report receives a plain pointer and rows_ keeps the ownership, so this object must
    // outlive the printing.
    QuickRep1->SetRowSource(rows_.get());
    QVariantMap c = company;
    // An empty company falls back to the data module's row, but only if that query is open and has
    // a record. Otherwise the logo loader gets an invalid value.
    if (c.isEmpty() && dadosF && dadosF->qryEmpresa && dadosF->qryEmpresa->Active() && !dadosF->qryEmpresa->IsEmpty())
        c.insert(QStringLiteral("IMAGEM"), dadosF->qryEmpresa->FieldByName(QStringLiteral("IMAGEM"))->Value());
    StaysPrintParts::LoadLogo(QRImage1, c.value(QStringLiteral("IMAGEM")));
}
