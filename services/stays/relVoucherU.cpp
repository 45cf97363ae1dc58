/*
 * Prints the confirmation of a room reservation. Carrega reads the reservation with its customer
 * and user in a single query and shapes the document and the address through the two helpers. The
 * constructor then writes those values straight into labels on one title band, so the voucher has
 * to be loaded before the form is created, and a changed voucher needs a new form.
 */
#include "services/stays/relVoucherU.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "services/stays/StaysCompanyLogo.h"
#include "services/stays/StaysPrintParts.h"
#include "services/stays/StaysRows.h"

namespace relVoucher {

QString Documento(const QString& tipoCliente, const QString& cpfCnpj)
{
    // A document kept with its punctuation is masked from its digits alone.
    const QString digitos = FuncoesU::OnlyDigits(cpfCnpj);
    // Only "FÍSICA", after trimming, gives a CPF; any other type, even a blank one, is formatted
    // as a CNPJ.
    return tipoCliente.trimmed() == QStringLiteral("FÍSICA") ? FuncoesU::FormatCpf(digitos)
                                                             : FuncoesU::FormatCnpj(digitos);
}

QString Endereco(const QString& rua, const QString& numero, const QString& bairroCadastro,
                 const QString& bairroDigitado, const QString& municipio, const QString& uf)
{
    // The number and the district bring their own comma and vanish when blank, while the city and
    // state ending is added in every case. "Rua A", "10", no registered district, typed "Centro",
    // Campinas and SP give "Rua A, 10, Centro - Campinas/SP".
    QString e = rua.trimmed();
    if (!numero.trimmed().isEmpty()) e += QStringLiteral(", ") + numero.trimmed();
    // The registered district takes precedence, and the typed one is read only when that is blank,
    // so the two never appear together.
    if (!bairroCadastro.trimmed().isEmpty()) e += QStringLiteral(", ") + bairroCadastro.trimmed();
    else if (!bairroDigitado.trimmed().isEmpty()) e += QStringLiteral(", ") + bairroDigitado.trimmed();
    return e + QStringLiteral(" - ") + municipio.trimmed() + QLatin1Char('/') + uf.trimmed();
}

// Returns false when no reservation has this code, and `v` is then left as it came. The outer
// joins matter: a reservation whose customer, district, city, state or user is missing is still
// found, with those texts blank.
bool Carrega(TDatabase& db, int codigo, TVoucher& v)
{
    bool found = false;
    StaysRows::ForEach(
        db,
        QStringLiteral(
            "SELECT R.RESERVA_CODIGO, R.RESERVA_ENTRADA, R.RESERVA_SAIDA, R.RESERVA_DESCRICAO, R.RESERVA_FORMAPGTO, "
            "R.RESERVA_VALOR, C.NOME_RAZAO, C.TIPO_CLIENTE, C.CPF_CNPJ, C.EMAIL, C.ENDERECO_RESIDENCIAL, "
            "C.NR_RESIDENCIAL, C.BAIRRO_RESIDENCIAL, B.BAIRRO_NOME, M.NOME_MUNICIPIO, E.UF, U.LOGIN FROM CAD_RESERVA R "
            "LEFT JOIN CLIENTES C ON C.COD_CLIENTE = R.COD_CLIENTE LEFT JOIN CAD_BAIRRO B ON B.BAIRRO_CODIGO = "
            "C.BAIRRO_CODIGO LEFT JOIN MUNICIPIOS M ON M.COD_IBGE = C.COD_IBGE LEFT JOIN ESTADOS E ON E.COD_ESTADO = "
            "C.COD_ESTADO LEFT JOIN USUARIOS U ON U.CODIGO = R.USUARIO_CODIGO WHERE R.RESERVA_CODIGO = :COD"),
        {{QStringLiteral("COD"), codigo}}, [&](const StaysRows::TRow& row) {
            // Set inside the row callback, so it tells whether the query gave a row at all, not
            // whether its columns had values.
            found = true;
            v.Codigo = row.Int("RESERVA_CODIGO");
            v.Entrada = row.Date("RESERVA_ENTRADA");
            v.Saida = row.Date("RESERVA_SAIDA");
            v.Cliente = row.Text("NOME_RAZAO");
            // The type has to be passed with the number, since it alone decides which of the two
            // formats applies.
            v.Documento = Documento(row.Text("TIPO_CLIENTE"), row.Text("CPF_CNPJ"));
            v.Email = row.Text("EMAIL").trimmed();
            v.Endereco = Endereco(row.Text("ENDERECO_RESIDENCIAL"), row.Text("NR_RESIDENCIAL"), row.Text("BAIRRO_NOME"),
                                  row.Text("BAIRRO_RESIDENCIAL"), row.Text("NOME_MUNICIPIO"), row.Text("UF"));
            v.Hospedes = row.Text("RESERVA_DESCRICAO");
            v.FormaPgto = row.Text("RESERVA_FORMAPGTO");
            v.Valor = row.Money("RESERVA_VALOR");
            v.Login = row.Text("LOGIN").trimmed();
        });
    return found;
}

} // namespace relVoucher

// `agora` comes from the caller and serves both the date and the hour, so the two labels show the
// same instant.
TrelVoucherF::TrelVoucherF(const relVoucher::TVoucher& v, const QVariantMap& company, const QDateTime& agora)
    : Empresa(StaysCompanyLogo::CompanyRow(company))
{
    QuickRep1 = new TQuickRep(QStringLiteral("relVoucherF"));
    QuickRep1->ReportTitle = QStringLiteral("Voucher");
    QuickRep1->PaperSize = A4;
    QuickRep1->Orientation = poPortrait;
    TQRBand* b = QuickRep1->AddBand(rbTitle, QStringLiteral("TitleBand1"));
    b->Height = 640;
    using StaysPrintParts::Label;
    Label(b, 0, 0, 718, FuncoesU::ReceiptWebAddress(), false, 8)->Alignment = taCenter;
    QRImage1 = b->Add<TQRImage>(QStringLiteral("QRImage1"));
    QRImage1->SetBounds(0, 16, 718, 90);
    // The logo is scaled to its 718 by 90 box, which ends at 106, just above the date at 112.
    QRImage1->Stretch = true;
    StaysCompanyLogo::LoadLogo(QRImage1, Empresa);
    Label(b, 560, 112, 158, QStringLiteral("Data: ") + agora.toString(QStringLiteral("dd/MM/yyyy")));
    Label(b, 560, 126, 158, QStringLiteral("Hora: ") + agora.toString(QStringLiteral("HH:mm:ss")));
    Label(b, 0, 146, 718, QStringLiteral("VOUCHER Nº ") + QString::number(v.Codigo), true, 14)->Alignment = taCenter;
    Label(b, 0, 176, 718, QStringLiteral("CONFIRMAÇÃO DE RESERVA"), true, 11)->Alignment = taCenter;
    Label(b, 0, 206, 718, QStringLiteral("DADOS DA RESERVA"), true, 10);
    const QString fmt = QStringLiteral("dd/MM/yyyy HH:mm");
    struct TLinha {
        const char* Titulo;
        QString Valor;
    };
    // Rows print in this order, and a date that is not valid leaves its value blank beside the
    // title. Inserting an entry needs no other change in the code, because the position is
    // advanced by the loop.
    const TLinha linhas[] = {
        {"DATA CHECK-IN:", v.Entrada.isValid() ? v.Entrada.toString(fmt) : QString()},
        {"DATA CHECK-OUT:", v.Saida.isValid() ? v.Saida.toString(fmt) : QString()},
        {"CLIENTE:", v.Cliente},
        {"CPF/CNPJ:", v.Documento},
        {"E-MAIL:", v.Email},
        {"ENDEREÇO:", v.Endereco},
        {"HÓSPEDES:", v.Hospedes},
        {"FORMA DE PAGAMENTO:", v.FormaPgto},
        {"VALOR:", rtl::FormatCurr(QStringLiteral("###,###,##0.00"), v.Valor)},
        {"GARANTIA NO-SHOW:", QStringLiteral("SIM")},
    };
    // Running position of the next row. Ten rows of 20 take it from 230 to 430, and the 16 added
    // afterwards put the warning at 446. The closing line then falls at 446 + 96 = 542, inside the
    // band's 640; each extra row pushes everything below it down by 20.
    double y = 230;
    for (const TLinha& l : linhas) {
        // The titles are narrow strings with accents, so they must be decoded as UTF-8.
        Label(b, 0, y, 170, QString::fromUtf8(l.Titulo), true, 9);
        Label(b, 176, y, 542, l.Valor, false, 9);
        y += 20;
    }
    y += 16;
    Label(b, 0, y, 718, QStringLiteral("ATENÇÃO"), true, 10);
    // The sentence is broken by hand over this label and the next, 16 units apart, so a change of
    // wording has to be fitted to both.
    Label(b, 0, y + 20, 718, QStringLiteral("EM CASO DE NÃO COMPARECIMENTO DOS HOSPEDE NO HOTEL NA DATA SOLICITADA DA"),
          false, 9);
    Label(b, 0, y + 36, 718, QStringLiteral("RESERVA SERÁ COBRADO O NO - SHOW E ENVIADO A FATURA POR E-MAIL."), false,
          9);
    Label(b, 0, y + 76, 718, QStringLiteral("AGRADECEMOS A PREFERÊNCIA."), false, 9);
    // The signature is the login of the user recorded on the reservation, not of whoever prints
    // the voucher.
    Label(b, 0, y + 96, 718, QStringLiteral("ATENCIOSAMENTE, ") + v.Login + QLatin1Char('.'), false, 9);
}

// Only the report is deleted here; the band, the labels and QRImage1 were created through it, so
// QRImage1 must not be used after this.
TrelVoucherF::~TrelVoucherF() { delete QuickRep1; }
