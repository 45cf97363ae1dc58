/*
 * Builds a one-page sheet whose labels hold callbacks instead of texts. The constructor fixes the
 * positions once; Load later replaces d_, now_ and login_, and the callbacks read them at print
 * time, so one object can print several sheets in turn. The two memos are the exception, as Load
 * writes their lines directly.
 */
#include "services/stays/relDadosLocacaoU.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/SysUtils.h"
#include "services/stays/StaysCompanyLogo.h"

#include <functional>
#include <utility>

namespace {

TQRLabel* FichaRotulo(TQRBand* b, double left, double top, double width, const QString& text, bool bold = true,
                      double size = 9)
{
    auto* l = b->Add<TQRLabel>(QString(), text);
    l->SetBounds(left, top, width, 16);
    l->Font.Bold = bold;
    l->Font.Size = size;
    return l;
}

// Makes an empty label and fills it when it prints. The callback is moved into the label's own
// closure, so it outlives the constructor call that passed it.
TQRLabel* FichaValor(TQRBand* b, double left, double top, double width, std::function<QString()> text, double size = 9)
{
    TQRLabel* l = FichaRotulo(b, left, top, width, QString(), false, size);
    l->OnPrint = [text = std::move(text)](QString& v) { v = text(); };
    return l;
}

} // namespace

TrelDadosLocacaoF::TrelDadosLocacaoF()
{
    QuickRep1 = new TQuickRep(QStringLiteral("relDadosLocacaoF"));
    QuickRep1->ReportTitle = QStringLiteral("Dados da Locação");
    QuickRep1->PaperSize = A4;
    QuickRep1->Orientation = poPortrait;
    TQRBand* b = QuickRep1->AddBand(rbTitle, QStringLiteral("TitleBand1"));
    b->Height = 700;
    b->MayStretch = false;

    FichaRotulo(b, 560, 0, 158, QStringLiteral("mirav rivurudi"), false, 7)->Alignment = taRightJustify;
    FichaValor(b, 560, 16, 158, [this] {
        return QStringLiteral("Data: ") + rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), now_);
    })->Alignment = taRightJustify;
    FichaValor(b, 560, 32, 158, [this] {
        // In this format nn stands for minutes; mm in the date above is the month.
        return QStringLiteral("Hora: ") + rtl::FormatDateTime(QStringLiteral("hh:nn"), now_);
    })->Alignment = taRightJustify;
    QRImage1 = b->Add<TQRImage>(QStringLiteral("QRImage1"));
    QRImage1->SetBounds(0, 0, 220, 60);
    QRImage1->Center = true;

    double y = 80;
    // Places a caption and its value on one line and moves y down by 20. The value takes what the
    // caption leaves of the 718 width: a caption of 60 leaves 658. It captures y and b by
    // reference, so it is usable only inside the constructor, while the valor callbacks it stores
    // capture just the object.
    const auto linha = [&](const QString& rotulo, double largura, std::function<QString()> valor) {
        FichaRotulo(b, 0, y, largura, rotulo);
        FichaValor(b, largura, y, 718 - largura, std::move(valor));
        y += 20;
    };
    linha(QStringLiteral("Cliente: "), 60, [this] {
        // The trade name is added only when it says something new: "A" with "B" prints "A - B",
        // and "A" with "A" or with nothing prints "A".
        return d_.Fantasia.isEmpty() || d_.Fantasia == d_.Nome ? d_.Nome
                                                               : d_.Nome + QStringLiteral(" - ") + d_.Fantasia;
    });
    linha(QStringLiteral("email:"), 60, [this] { return d_.Email; });
    linha(QStringLiteral("Endereço:"), 60, [this] { return d_.Endereco; });
    linha(QStringLiteral("CEP:"), 60, [this] { return d_.Cep; });
    linha(QStringLiteral("Entregar para:"), 90, [this] { return d_.FalarCom; });
    linha(QStringLiteral("Telefone 1:"), 90, [this] { return d_.Telefone1; });
    linha(QStringLiteral("Telefone 2:"), 90, [this] { return d_.Telefone2; });
    y += 10;
    FichaRotulo(b, 0, y, 300, QStringLiteral("Informações da Caçamba:"));
    y += 20;
    linha(QStringLiteral("Tipo:"), 40, [this] {
        return d_.Tipo + QStringLiteral(" - ") + d_.Cacamba + QStringLiteral(" - Valor: ") + d_.ValorAtual;
    });
    linha(QStringLiteral("Forma de Pagamento:"), 130, [this] { return d_.FormaPgto; });
    y += 10;
    FichaRotulo(b, 0, y, 300, QStringLiteral("Observações da Locação:"));
    mmoObsLocacao = b->Add<TQRMemo>(QStringLiteral("mmoObsLocacao"));
    mmoObsLocacao->SetBounds(0, y + 18, 718, 80);
    mmoObsLocacao->Font.Size = 9;
    // Covers the caption's 18, the memo's 80 and a gap of 12. The remarks start at 300, the
    // customer's at 410, and the last memo ends at 588, inside the band's 700.
    y += 110;
    FichaRotulo(b, 0, y, 300, QStringLiteral("Observações do Cliente:"));
    mmoObsCliente = b->Add<TQRMemo>(QStringLiteral("mmoObsCliente"));
    mmoObsCliente->SetBounds(0, y + 18, 718, 160);
    mmoObsCliente->Font.Size = 9;

    TQRBand* footer = QuickRep1->AddBand(rbPageFooter, QStringLiteral("PageFooterBand1"));
    footer->Height = 20;
    FichaRotulo(footer, 0, 2, 130, QStringLiteral("Relatório Impresso por:"), false, 7);
    FichaValor(
        footer, 130, 2, 300, [this] { return login_; }, 7);
}

TrelDadosLocacaoF::~TrelDadosLocacaoF() { delete QuickRep1; }

void TrelDadosLocacaoF::Load(const TDadosFicha& d, const QVariantMap& company, rtl::TDateTime now, const QString& login)
{
    d_ = d;
    // An empty text splits into one empty line, so the memo loses whatever an earlier Load left in
    // it.
    mmoObsLocacao->Lines = d.ObsLocacao.split(QLatin1Char('\n'));
    mmoObsCliente->Lines = d.ObsCliente.split(QLatin1Char('\n'));
    // Zero means that no moment was given, matching the default argument.
    now_ = now != 0 ? now : rtl::Now();
    login_ = login;
    // Without a data module the login stays empty and only the footer's caption prints.
    if (login_.isEmpty() && dadosF) login_ = dadosF->UserLogin;
    StaysCompanyLogo::LoadLogo(QRImage1, StaysCompanyLogo::CompanyRow(company));
}
