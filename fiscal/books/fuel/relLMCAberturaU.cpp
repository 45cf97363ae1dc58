/*
 * Builds and fills the term that opens or closes the printed fuel book, as a report with a single
 * detail band. The constructor lays out fixed captions and empty value labels in millimetres and
 * hooks the band's BeforePrint; the texts are filled in only then, from the shared TLMCBookPrint
 * and the active company query. The opening term shows the first sheet as typed, while the closing
 * term moves the book's sheet counter on, so it has to print after the daily pages.
 */
#include "fiscal/books/fuel/relLMCAberturaU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/controls/TFlatEditUnit.h"
#include "fiscal/books/fuel/LMCBookPrint.h"
#include "fiscal/books/fuel/cadLMCRules.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"

namespace {

// Reads one company column as trimmed text. A missing module, a closed query, an unknown column
// and a null all give an empty string, so the term still prints without that value.
QString Company(const char* column)
{
    if (!dadosF || !dadosF->qryEmpresa || !dadosF->qryEmpresa->Active()) return QString();
    TField* f = dadosF->qryEmpresa->FindField(QLatin1String(column));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

} // namespace

TrelLMCTermoF::TrelLMCTermoF(TLMCBookPrint& book, bool closing)
    : QuickRep1(std::make_unique<TQuickRep>(closing ? QStringLiteral("relLMCEnceramentoF")
                                                    : QStringLiteral("relLMCAberturaF"))),
      book_(book), closing_(closing)
{
    TQuickRep& r = *QuickRep1;
    r.Units = upMM;
    r.PaperSize = A4;
    r.Orientation = poPortrait;
    r.TwoPass = TQuickRep::tpNever;
    r.ReportTitle = QStringLiteral("Livro de Movimentação de Combustíveis (L.M.C.)");
    r.LeftMargin = r.RightMargin = 15;
    r.TopMargin = r.BottomMargin = 12;
    TQRBand* band = r.AddBand(rbDetail, QStringLiteral("DetailBand1"));
    band->Height = 250;
    band->MayStretch = true;
    // The label's height follows its font: size 10 gets 6 mm and size 14 gets 8.4 mm.
    auto label = [band](const QString& name, const QString& caption, double left, double top, double width,
                        double size = 10, bool bold = false, TQRAlignment align = taLeftJustify) {
        auto* l = band->Add<TQRLabel>(name, caption);
        l->SetBounds(left, top, width, size * 0.6);
        l->Font.Size = size;
        l->Font.Bold = bold;
        l->Alignment = align;
        return l;
    };
    QRLabel2 = label(QStringLiteral("QRLabel2"), QString(), 120, 0, 60, 10, false, taRightJustify);
    label(QStringLiteral("QRLabel4"), QStringLiteral("Livro de Movimentação de Combustíveis (L.M.C.)"), 0, 14, 180, 14,
          true, taCenter);
    label(QStringLiteral("QRLabel5"),
          QStringLiteral("(Portaria n.º 26, de 13/11/92 do Departamento Nacional de Combustíveis)"), 0, 24, 180, 9,
          false, taCenter);
    QRLabel3 = label(QStringLiteral("QRLabel3"), QString(), 0, 36, 180, 10, false, taCenter);
    label(QStringLiteral("QRLabel1"),
          closing ? QStringLiteral("Termo de Encerramento") : QStringLiteral("Termo de Abertura"), 0, 50, 180, 14, true,
          taCenter);
    // The paragraph starts with 20 mm, from 66 to 86, and may stretch. The company lines are fixed
    // from 100 on, so it has 14 mm to grow into.
    QRMemo1 = band->Add<TQRMemo>(QStringLiteral("QRMemo1"));
    QRMemo1->SetBounds(10, 66, 160, 20);
    QRMemo1->WordWrap = true;
    QRMemo1->AutoStretch = true;
    QRMemo1->Justify = true;
    QRMemo1->Font.Size = 11;
    // Each pair is a caption and the name of its value label. BandBeforePrint finds the labels by
    // these names and skips a name it does not find, so a renamed label would stay empty without
    // an error.
    const char* const captions[][2] = {{"Razão Social:", "QRLabel11"},
                                       {"Endereço:", "QRLabel12"},
                                       {"Bairro:", "QRLabel15"},
                                       {"CEP:", "QRLabel13"},
                                       {"Cidade:", "QRLabel9"},
                                       {"Estado:", "QRLabel7"},
                                       {"Inscrição Estadual:", "QRLabel14"},
                                       {"CNPJ:", "QRLabel6"},
                                       {"Inscrição Municipal:", "QRLabel10"},
                                       {"Distribuidora com a qual opera:", "QRLabel17"},
                                       {"Capacidade nominal de armazenamento em litros:", "QRLabel18"}};
    // Eleven lines of 8 mm take y from 100 to 188, so the place and date land at 198, the
    // signature line at 228 and the last label at 244, ending at 250, the band's height.
    double y = 100;
    for (const auto& c : captions) {
        label(QString(), QString::fromUtf8(c[0]), 10, y, 85, 10, true);
        label(QString::fromLatin1(c[1]), QString(), 96, y, 84, 10);
        y += 8;
    }
    label(QStringLiteral("QRLabel19"), QString(), 10, y + 10, 170, 10, false, taCenter);
    auto* line = band->Add<TQRShape>(QStringLiteral("QRShape1"));
    line->Shape = qrsHorLine;
    line->SetBounds(45, y + 40, 90, 1);
    label(QString(), QStringLiteral("Responsável legal pela empresa:"), 10, y + 44, 170, 10, false, taCenter);
    label(QStringLiteral("QRLabel8"), QString(), 10, y + 50, 170, 10, false, taCenter);
    label(QStringLiteral("QRLabel20"), QString(), 10, y + 56, 170, 10, false, taCenter);
    band->BeforePrint = [this](bool&) { BandBeforePrint(); };
}

TrelLMCTermoF::~TrelLMCTermoF() = default;

void TrelLMCTermoF::BandBeforePrint()
{
    TQRBand* band = QuickRep1->Band(rbDetail);
    auto set = [band](const char* name, const QString& text) {
        if (auto* l = dynamic_cast<TQRLabel*>(band->FindControl(QLatin1String(name)))) l->Caption = text;
    };
    const QString typed = book_.FirstSheet.trimmed();
    // Each print of the closing band takes the next sheet: a counter left at 31 by the last daily
    // page becomes 32. The opening term leaves the counter alone.
    if (closing_) {
        ++book_.SheetCounter;
        QRLabel2->Caption = QStringLiteral("Folha: ") + QString::number(book_.SheetCounter);
    } else {
        QRLabel2->Caption = QStringLiteral("Folha: ") + typed;
    }
    QRLabel3->Caption = QStringLiteral("No. de Ordem: ") + book_.OrderNumber.trimmed();
    // Both terms pass LastSheet to the paragraph, so it has to be known before the opening term
    // prints, ahead of the pages it counts.
    QRMemo1->Lines = QStringList{cadLMCRules::TermText(book_.LastSheet, typed, closing_)};
    set("QRLabel11", Company("RAZAO_SOCIAL"));
    set("QRLabel12", Company("ENDERECO") + QStringLiteral(", ") + Company("NR"));
    set("QRLabel15", Company("BAIRRO"));
    set("QRLabel13", Company("CEP"));
    set("QRLabel9", Company("CIDADE"));
    set("QRLabel7", Company("ESTADO"));
    set("QRLabel14", Company("IE"));
    set("QRLabel6", Company("CNPJ"));
    set("QRLabel10", Company("IM"));
    set("QRLabel17", Company("POSTO_DISTRIBUIDORA"));
    set("QRLabel18", Company("POSTO_CAPACIDADE"));
    const QDate today = book_.Today ? book_.Today() : QDate::currentDate();
    set("QRLabel19", cadLMCRules::PlaceAndDate(Company("CIDADE"), today));
    set("QRLabel8", Company("POSTO_RESP_NOME"));
    set("QRLabel20", FuncoesU::FormatCpf(Company("POSTO_RESP_CPF")));
}
