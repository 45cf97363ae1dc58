/*
 * Keeps the issuer and the titles in step with the current bank layout, and supplies the bar code,
 * digitable line and file naming that layouts can share. The setters ask the layout for widths and
 * accepted codes when they are called, so the bank has to be chosen first; a later switch does not
 * reformat stored values. A new title copies defaults from issuer and bank, then joins the list
 * that owns it. A layout can pass its free field to AssembleBarcode, whose 44 digits
 * BuildDigitableLine rearranges. Refused input raises rtl::Exception.
 */
#include "banking/RvdBoleto.h"

#include "banking/RvdCnab.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"
#include "platform/rvd/RvdValidador.h"
#include "platform/win/Paths.h"

namespace rvd {

namespace {

// A digit text too long for 64 bits converts to 0 and so counts as not positive.
bool IsPositiveNumber(const QString& text)
{
    const QString t = rtl::Trim(text);
    return rvd::StrIsNumber(t) && t.toLongLong() > 0;
}

QString PadNumber(const QString& text, int width)
{
    // Blank, zero or non-numeric text comes back exactly as given, not even trimmed. With width 4,
    // " 123 " becomes "0123", while "12345" stays whole because qMax never lets the width fall
    // below the text's own length.
    if (width <= 0 || !IsPositiveNumber(text)) return text;
    return rvd::PadLeft(rtl::Trim(text), qMax(width, rtl::Trim(text).size()), QLatin1Char('0'));
}

// Calendar or business days (Monday to Friday) after a date.
rtl::TDateTime AddDays(rtl::TDateTime date, int days, bool businessDays)
{
    if (!businessDays) return date + days;
    rtl::TDateTime d = date;
    while (days > 0) {
        d += 1;
        const int dow = rtl::DayOfWeek(d);
        // DayOfWeek counts from Sunday = 1 to Saturday = 7, so weekend days move the date without
        // using up a day: one business day after a Friday is Monday. Holidays are not considered.
        if (dow != 1 && dow != 7) --days;
    }
    return d;
}

} // namespace

// ---- TRvdCalcDigito ----------------------------------------------------------------------------

void TRvdCalcDigito::Calcular()
{
    const bool mod10 = FormulaDigito == TRvdCalcDigFormula::frModulo10;
    // The weights may also run downwards, as with the 2 and 1 used for the digitable line.
    const int step = PesoFinal >= PesoInicial ? 1 : -1;
    int peso = PesoInicial;
    SomaDigitos = 0;
    for (int i = Documento.size() - 1; i >= 0; --i) {
        const QChar c = Documento.at(i);
        // A separator is skipped without using up a weight, so "12-3" gives the same sum as "123".
        // With weights from 2 and modulus 11 that sum is 3*2 + 2*3 + 1*4 = 16, the remainder 5 and
        // the digit 6.
        if (!c.isDigit()) continue;
        int produto = (c.unicode() - '0') * peso;
        // 9 * 2 = 18 counts as 1 + 8 = 9.
        if (mod10 && produto > 9) produto = produto / 10 + produto % 10;
        SomaDigitos += produto;
        peso = peso == PesoFinal ? PesoInicial : peso + step;
    }
    const int modulo = mod10 ? 10 : 11;
    ModuloFinal = SomaDigitos % modulo;
    // For modulus 11 this ranges from 1 to 11: remainder 1 gives 10 and remainder 0 gives 11.
    // Neither is a single digit, and the caller has to map them by its own rule, as
    // BarcodeCheckDigit does.
    DigitoFinal = modulo - ModuloFinal;
    if (mod10 && DigitoFinal == 10) DigitoFinal = 0;
}

// ---- TRvdCedente -------------------------------------------------------------------------------

TRvdCedente::TRvdCedente(TRvdBoleto* owner) : TRvdComponent(owner), boleto_(owner) { Name = QStringLiteral("Cedente"); }

void TRvdCedente::SetAgencia(const QString& value)
{
    // With the base width of 4, "12" is stored as "0012". CheckReturnIssuer's text comparison
    // needs the file's agency to match this padded form exactly.
    agencia_ = PadNumber(value, boleto_->Banco().BancoClass().TamanhoAgencia);
}

void TRvdCedente::SetConta(const QString& value)
{
    conta_ = PadNumber(value, boleto_->Banco().BancoClass().TamanhoConta);
}

void TRvdCedente::SetCNPJCPF(const QString& value)
{
    const QString digits = rvd::OnlyNumber(value);
    // Text without digits clears the document instead of being refused.
    if (digits.isEmpty()) {
        cnpjCpf_.clear();
        return;
    }
    TRvdValidador validador;
    // The kind decides how the number is validated, so it must be set before the document;
    // changing it afterwards does not check the stored number again. pOutras is validated as a
    // CPF, like pFisica.
    if (tipoInscricao_ == pJuridica) {
        validador.Documento = rvd::ZeroFillDigits(digits, 14);
        validador.TipoDocto = TRvdValTipoDocto::docCNPJ;
    } else {
        validador.Documento = rvd::ZeroFillDigits(digits, 11);
        validador.TipoDocto = TRvdValTipoDocto::docCPF;
    }
    // The field is assigned only after validation, so a refused number leaves the previous one in
    // place. TakeDocument depends on this.
    if (!validador.Validar()) throw rtl::Exception(validador.MsgErro());
    cnpjCpf_ = validador.Formatar();
}

void TRvdCedente::TakeDocument(TRvdPessoa kind, const QString& document)
{
    const QString digits = rvd::OnlyNumber(document);
    // Returns before the kind is touched, so a blank or all-zero document changes nothing.
    if (rtl::StrToInt64Def(digits, 0) == 0) return;
    const TRvdPessoa before = tipoInscricao_;
    // The kind has to change first because SetCNPJCPF validates by it. On a refusal only the kind
    // needs restoring, and the exception stops here, so a bad document does not interrupt the
    // caller.
    tipoInscricao_ = kind;
    try {
        SetCNPJCPF(digits);
    } catch (const rtl::Exception&) {
        tipoInscricao_ = before;
    }
}

// The owner and the component's Name are not copied. The list is written out by hand: a field
// added to the class but not here would be lost when an issuer is saved and restored.
void TRvdCedente::Assign(const TRvdCedente& o)
{
    Nome = o.Nome;
    FantasiaCedente = o.FantasiaCedente;
    CodigoCedente = o.CodigoCedente;
    CodigoTransmissao = o.CodigoTransmissao;
    AgenciaDigito = o.AgenciaDigito;
    ContaDigito = o.ContaDigito;
    DigitoVerificadorAgenciaConta = o.DigitoVerificadorAgenciaConta;
    Modalidade = o.Modalidade;
    Convenio = o.Convenio;
    Operacao = o.Operacao;
    Logradouro = o.Logradouro;
    NumeroRes = o.NumeroRes;
    Complemento = o.Complemento;
    Bairro = o.Bairro;
    Cidade = o.Cidade;
    UF = o.UF;
    CEP = o.CEP;
    Telefone = o.Telefone;
    TipoCarteira = o.TipoCarteira;
    ResponEmissao = o.ResponEmissao;
    CaracTitulo = o.CaracTitulo;
    IdentDistribuicao = o.IdentDistribuicao;
    TipoDocumento = o.TipoDocumento;
    // Copied directly instead of through the setters, which would pad to the current layout's
    // width and validate again, possibly changing or refusing a value that has to come back
    // unchanged.
    agencia_ = o.agencia_;
    conta_ = o.conta_;
    cnpjCpf_ = o.cnpjCpf_;
    tipoInscricao_ = o.tipoInscricao_;
}

// ---- TRvdOcorrencia, TRvdTitulo ----------------------------------------------------------------

QString TRvdOcorrencia::GetDescription() const
{
    // Looked up at each call, so the text follows the bank currently selected, not the one in use
    // when Tipo was set.
    return titulo_->RvdBoleto()->Banco().BancoClass().OccurrenceDescription(Tipo);
}

TRvdTitulo::TRvdTitulo(TRvdBoleto* owner) : boleto_(owner)
{
    // These defaults are copied once; later changes to the issuer or the bank do not reach titles
    // that already exist.
    DataProcessamento = owner->Clock();
    LocalPagamento = owner->Banco().LocalPagamento();
    const TRvdCedente& cedente = owner->Cedente();
    // Only tbCliEmite gives 0; the other four kinds of issue all give 1.
    BancoEmite = cedente.ResponEmissao == tbCliEmite ? 0 : 1;
    CaracTitulo = cedente.CaracTitulo;
}

TRvdBancoClass& TRvdTitulo::Layout() const { return boleto_->Banco().BancoClass(); }

void TRvdTitulo::SetNossoNumero(const QString& value)
{
    const QString digits = rvd::OnlyNumber(value);
    // The limit may depend on the carteira and the issuer's Convenio, so both should be set before
    // the number. Setting them later neither checks nor pads it again.
    const int n = Layout().MaxNossoNumeroLength(carteira_, digits, boleto_->Cedente().Convenio);
    if (rtl::Trim(digits).size() > n)
        throw rtl::Exception(QStringLiteral("Tamanho Máximo do Nosso Número é: ") + QString::number(n));
    // With the base limit of 10, "12-3" is stored as "0000000123".
    nossoNumero_ = Layout().ZeroFillsNossoNumero(carteira_) ? rvd::PadLeft(digits, n, QLatin1Char('0')) : digits;
}

// The base width of 0 switches padding off and keeps the text as given.
void TRvdTitulo::SetCarteira(const QString& value) { carteira_ = PadNumber(value, Layout().TamanhoCarteira); }

void TRvdTitulo::SetVencimento(rtl::TDateTime value)
{
    vencimento_ = value;
    // The day counts and their types must be set before the due date, since changing them later
    // does not recalculate anything. For a due date on a Friday, 3 business days give Wednesday. A
    // count of zero leaves the existing date as it is.
    if (DiasDeProtesto > 0) DataProtesto = AddDays(rtl::DateOf(value), DiasDeProtesto, TipoDiasProtesto == 1);
    if (DiasDeNegativacao > 0)
        DataNegativacao = AddDays(rtl::DateOf(value), DiasDeNegativacao, TipoDiasNegativacao == 1);
}

void TRvdTitulo::SetValorDocumento(rtl::Currency value)
{
    // Cents, half away from zero.
    valorDocumento_ = rtl::RoundCents(value);
}

void TRvdTitulo::SetCodigoMora(const QString& value)
{
    // An empty code is accepted and clears the field. The length check matters because contains()
    // looks for a substring: without it, "12" would pass as one code against the accepted list
    // "12".
    if (!value.isEmpty() && (value.size() != 1 || !Layout().CodigosMoraAceitos.contains(value)))
        throw rtl::Exception(QStringLiteral("Código de Mora/Juros informado não é permitido para este banco!"));
    codigoMora_ = value;
}

void TRvdTitulo::SetCodigoGeracao(const QString& value)
{
    // Unlike the interest code, an empty value is refused here.
    if (value.size() != 1 || !Layout().CodigosGeracaoAceitos.contains(value))
        throw rtl::Exception(QStringLiteral("Código de Geração Inválido!"));
    codigoGeracao_ = value;
}

// ---- TListadeBoletos ---------------------------------------------------------------------------

int TListadeBoletos::IndexOf(const TRvdTitulo* titulo) const
{
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == titulo) return int(i);
    return -1;
}

TRvdTitulo* TListadeBoletos::Add(std::unique_ptr<TRvdTitulo> titulo)
{
    // The list takes ownership. The returned pointer stays valid while the vector grows, because
    // only the unique_ptrs move, and ends with Clear or with the component.
    items_.push_back(std::move(titulo));
    return items_.back().get();
}

// ---- TRvdBancoClass ----------------------------------------------------------------------------

TRvdBancoClass::TRvdBancoClass(TRvdBanco* banco) : banco_(banco) {}

TRvdBancoClass::~TRvdBancoClass() = default;

TRvdBoleto& TRvdBancoClass::Boleto() const { return banco_->Boleto(); }

void TRvdBancoClass::RaiseNotImplemented(const QString& funcao) const
{
    throw rtl::Exception(QStringLiteral("Função %1 não implementada  para o banco %2").arg(funcao, Nome));
}

QString TRvdBancoClass::DefaultPaymentPlace() const
{
    return QStringLiteral("Pagar preferencialmente nas agencias do ") + Nome;
}

QString TRvdBancoClass::DueDateFactor(rtl::TDateTime date) const
{
    // A zero date means that the title has no due date.
    if (date == 0) return QStringLiteral("0000");
    const int64_t days = int64_t(rtl::DateOf(date)) - int64_t(rtl::EncodeDate(2000, 7, 3));
    // The factor runs from 1000 to 9999 and then starts over: the base date gives 1000, 8999 days
    // later gives 9999, and the next day 1000 again. Adding 9000 before the second remainder keeps
    // earlier dates in range, so the day before the base date gives 9999 instead of a negative
    // number.
    const int64_t cycle = ((days % 9000) + 9000) % 9000;
    return cnab::Zeros(cycle + 1000, 4);
}

QString TRvdBancoClass::BarcodeCheckDigit(const QString& barcode43) const
{
    TRvdCalcDigito calc;
    calc.Documento = barcode43;
    calc.PesoInicial = 2;
    calc.PesoFinal = 9;
    calc.FormulaDigito = TRvdCalcDigFormula::frModulo11;
    calc.Calcular();
    const int digito = calc.DigitoFinal;
    // Results 10 and 11 do not fit the single position and become 1; a sum divisible by 11
    // therefore also gives "1".
    return (digito == 0 || digito > 9) ? QStringLiteral("1") : QString::number(digito);
}

QString TRvdBancoClass::FormatInterestAmount(int width, const TRvdTitulo& titulo) const
{
    return cnab::Scaled(titulo.ValorMoraJuros.ToDouble(), CasasDecimaisMoraJuros, width);
}

QString TRvdBancoClass::NossoNumeroCheckDigit(const TRvdTitulo&) const { return QString(); }

int TRvdBancoClass::MaxNossoNumeroLength(const QString&, const QString&, const QString&) const
{
    return TamanhoMaximoNossoNum;
}

bool TRvdBancoClass::ZeroFillsNossoNumero(const QString&) const { return true; }

void TRvdBancoClass::CheckNewTitle() const {}

QString TRvdBancoClass::DiscountKindCode(int kind) const
{
    // An unknown kind falls back to "0", so the result always fills exactly one position.
    return (kind >= 0 && kind <= 7) ? QString::number(kind) : QStringLiteral("0");
}

QString TRvdBancoClass::OccurrenceDescription(const TRvdTipoOcorrencia&) const { return QString(); }

// The base answers the first type, as every type slot of a layout that does not define it.
TRvdTipoOcorrencia TRvdBancoClass::OccurrenceCodeToType(int) const { return TRvdTipoOcorrencia(); }

QString TRvdBancoClass::OccurrenceTypeToCode(const TRvdTipoOcorrencia&) const { return QString(); }

QString TRvdBancoClass::RejectionReasonDescription(const TRvdTipoOcorrencia&, int) const { return QString(); }

QString TRvdBancoClass::RejectionReasonDescriptionText(const TRvdTipoOcorrencia&, const QString&) const
{
    return QString();
}

TRvdTipoOcorrencia TRvdBancoClass::RemittanceCodeToOccurrenceType(int) const { return TRvdTipoOcorrencia(); }

QString TRvdBancoClass::OccurrenceTypeToRemittanceCode(const TRvdTitulo&) const { return QStringLiteral("01"); }

QString TRvdBancoClass::BuildBarcode(const TRvdTitulo&) const
{
    // A bar code no bank reads would be a boleto nobody can pay.
    RaiseNotImplemented(QStringLiteral("MontarCodigoBarras"));
}

QString TRvdBancoClass::TitleRef(const TRvdTitulo& titulo)
{
    // The document number is preferred because the issuer knows the title by it; the nosso número
    // is the fallback.
    const QString doc = rtl::Trim(titulo.NumeroDocumento);
    const QString nosso = rtl::Trim(titulo.NossoNumero());
    return QStringLiteral("Título %1: ")
        .arg(!doc.isEmpty()     ? doc
             : !nosso.isEmpty() ? nosso
                                : QStringLiteral("sem número"));
}

void TRvdBancoClass::CheckTitleValue(const TRvdTitulo& titulo) const
{
    const rtl::Currency valor = titulo.ValorDocumento();
    const QString texto = rtl::FormatCurr(QStringLiteral("###,###,##0.00"), valor);
    if (valor < rtl::Currency())
        throw rtl::Exception(TitleRef(titulo) +
                             QStringLiteral("valor negativo (%1) não pode ser cobrado por boleto").arg(texto));
    // Ten digits in cents: 100.000.000,00 would lose its first digit and read as another value.
    if (rtl::CentsOf(valor) > 9999999999LL)
        throw rtl::Exception(TitleRef(titulo) +
                             QStringLiteral("valor %1 acima do máximo de um boleto (99.999.999,99)").arg(texto));
}

QString TRvdBancoClass::AssembleBarcode(const TRvdTitulo& titulo, const QString& campoLivre) const
{
    CheckTitleValue(titulo);
    // A missing number and one made only of zeros are refused alike, since both convert to 0.
    if (rtl::StrToInt64Def(rvd::OnlyNumber(titulo.NossoNumero()), 0) == 0)
        throw rtl::Exception(TitleRef(titulo) + QStringLiteral("sem nosso número não há código de barras"));
    // The comparison with OnlyNumber catches letters and blanks, which the check digit calculation
    // would silently skip. The exact length matters because BuildDigitableLine cuts the code at
    // fixed positions.
    if (campoLivre.size() != 25 || rvd::OnlyNumber(campoLivre) != campoLivre)
        throw rtl::Exception(TitleRef(titulo) + QStringLiteral("campo livre do código de barras com %1 posições, "
                                                               "esperados 25 dígitos (%2)")
                                                    .arg(campoLivre.size())
                                                    .arg(campoLivre));
    // 3 digits of bank number, the 9, 4 of due date factor, 10 of value and 25 of free field make
    // 43. A value of 150,00 fills its field as 0000015000.
    const QString semDigito = cnab::Zeros(Numero, 3) + QStringLiteral("9") + DueDateFactor(titulo.Vencimento()) +
                              cnab::Money(titulo.ValorDocumento(), 10) + campoLivre;
    // The check digit is calculated over the other 43 digits and then inserted as the fifth,
    // giving 44.
    return semDigito.left(4) + BarcodeCheckDigit(semDigito) + semDigito.mid(4);
}

QString TRvdBancoClass::FormatNossoNumeroField(const TRvdTitulo&) const { return QString(); }

QString TRvdBancoClass::BuildDigitableLine(const QString& barcode) const
{
    // For the group "001900000" the weighted sum is 9*1 + 1*2 = 11, so the digit is 9 and the
    // result reads "00190.00009".
    auto withDigit = [](const QString& group) {
        TRvdCalcDigito calc;
        calc.Documento = group;
        calc.PesoInicial = 2;
        calc.PesoFinal = 1;
        calc.FormulaDigito = TRvdCalcDigFormula::frModulo10;
        calc.Calcular();
        const QString g = group + QString::number(calc.DigitoFinal);
        return g.left(5) + QLatin1Char('.') + g.mid(5);
    };
    // Copy counts from 1. The free field starts at position 20 and is split 5 + 10 + 10 over the
    // three groups; the 9 repeats the fourth digit that AssembleBarcode writes.
    const QString g1 = rtl::Copy(barcode, 1, 3) + QLatin1Char('9') + rtl::Copy(barcode, 20, 5);
    const QString g2 = rtl::Copy(barcode, 25, 10);
    const QString g3 = rtl::Copy(barcode, 35, 10);
    // The bar code's own check digit follows, then factor and value together as 14 digits. The
    // input is expected to have 44 digits; its length is not checked here.
    return withDigit(g1) + QLatin1Char(' ') + withDigit(g2) + QLatin1Char(' ') + withDigit(g3) + QLatin1Char(' ') +
           rtl::Copy(barcode, 5, 1) + QLatin1Char(' ') + rtl::Copy(barcode, 6, 14);
}

QString TRvdBancoClass::FormatIssuerCodeField(const TRvdTitulo&) const { return QString(); }

QString TRvdBancoClass::FormatCarteiraField(const TRvdTitulo& titulo) const { return titulo.Carteira(); }

void TRvdBancoClass::WriteHeader400(int, QStringList&) const { RaiseNotImplemented(QStringLiteral("GerarRemessa400")); }

QString TRvdBancoClass::WriteHeader240(int) const { RaiseNotImplemented(QStringLiteral("GerarRemessa240")); }

// Unlike the header slots, the detail and trailer slots do nothing instead of raising, so a layout
// that overrides only the header gets no detail lines and no error.
void TRvdBancoClass::WriteDetail400(const TRvdTitulo&, QStringList&) const {}

QString TRvdBancoClass::WriteDetail240(const TRvdTitulo&) const { return QString(); }

void TRvdBancoClass::WriteTrailer400(QStringList&) const {}

QString TRvdBancoClass::WriteTrailer240(const QStringList&) const { return QString(); }

QString TRvdBancoClass::RemittanceFileName() const
{
    const TRvdBoleto& boleto = Boleto();
    // A configured name is used as it stands, even when that file already exists; the search for a
    // free name applies only to generated ones.
    if (!boleto.NomeArqRemessa.isEmpty()) return boleto.RemittanceFolderFile(boleto.NomeArqRemessa);
    // On the fifth of March the prefix is "cb0503" and the first name tried is "cb050301.rem".
    const QString prefix = QStringLiteral("cb") + rtl::FormatDateTime(QStringLiteral("ddmm"), boleto.Clock());
    for (int seq = 1; seq <= 99; ++seq) {
        const QString name = boleto.RemittanceFolderFile(prefix + cnab::Zeros(seq, 2) + QStringLiteral(".rem"));
        if (!win::FileExists(name)) return name;
    }
    // Never write over an earlier remittance of the day.
    throw rtl::Exception(QStringLiteral("Não há nome livre para o arquivo de remessa em:") + cnab::kCrLf +
                         boleto.DirArqRemessa);
}

void TRvdBancoClass::CheckReturnIssuer(const QString& agencia, const QString& conta, bool numerico,
                                       const QString& cnpjCpf) const
{
    const TRvdBoleto& boleto = Boleto();
    // When the issuer is to be read from the file, there is nothing configured that it must match.
    if (boleto.LeCedenteRetorno) return;
    const TRvdCedente& cedente = boleto.Cedente();
    // Only the digits are compared, because SetCNPJCPF stores the document formatted. A record
    // without a document skips this check.
    if (!cnpjCpf.isEmpty() && rvd::OnlyNumber(cnpjCpf) != rvd::OnlyNumber(cedente.CNPJCPF()))
        throw rtl::Exception(
            QStringLiteral("CNPJ\\CPF: %1 do arquivo não corresponde aos dados do Cedente!").arg(cnpjCpf));
    // Without an account the agency is not compared either.
    if (conta.isEmpty()) return;
    bool confere;
    if (numerico) {
        // Compared as numbers, leading zeros do not matter: "0012" equals "12". The account is
        // held against CodigoCedente here, not Conta. The different defaults, -1 and -2, keep two
        // unreadable values from passing as equal.
        confere = rtl::StrToInt64Def(rvd::OnlyNumber(agencia), -1) ==
                      rtl::StrToInt64Def(rvd::OnlyNumber(cedente.Agencia()), -2) &&
                  rtl::StrToInt64Def(rvd::OnlyNumber(conta), -1) ==
                      rtl::StrToInt64Def(rvd::OnlyNumber(cedente.CodigoCedente), -2);
    } else {
        const QString contaCedente = rvd::OnlyNumber(cedente.Conta());
        // The file may carry only the end of the account: "12345" matches the stored "0000012345".
        // The agency must be equal character for character, zeros included.
        confere = agencia == rvd::OnlyNumber(cedente.Agencia()) && contaCedente.endsWith(conta);
    }
    if (!confere)
        throw rtl::Exception(
            QStringLiteral("Agencia: %1 \\ Conta: %2 do arquivo não correspondem aos dados do Cedente!")
                .arg(agencia, conta));
}

// ---- TRvdBanco ---------------------------------------------------------------------------------

TRvdBanco::TRvdBanco(TRvdComponent* owner) : TRvdComponent(owner), boleto_(dynamic_cast<TRvdBoleto*>(owner))
{
    if (!boleto_) throw rtl::Exception(QStringLiteral("Aowner deve ser do tipo TRvdBoleto"));
    Name = QStringLiteral("Banco");
    // The accessors dereference layout_ without a check, so one has to exist from the start.
    layout_ = CreateBancoClass(cobNenhum, this);
}

TRvdBanco::~TRvdBanco() = default;

void TRvdBanco::SetTipoCobranca(TRvdTipoCobranca value)
{
    // Values held by the layout, such as file versions and interest decimals set through
    // TRvdBanco, are lost even when the same kind is set again, and references from BancoClass()
    // become invalid. The payment place survives because it is kept in TRvdBanco.
    layout_.reset();
    layout_ = CreateBancoClass(value, this);
    tipoCobranca_ = value;
}

std::unique_ptr<TRvdBancoClass> TRvdBanco::ExchangeLayout(std::unique_ptr<TRvdBancoClass> layout, TRvdTipoCobranca tipo)
{
    // After the swap the parameter holds the old layout, which goes back to the caller with its
    // settings intact, unlike in SetTipoCobranca. The new layout must not be null.
    std::swap(layout_, layout);
    tipoCobranca_ = tipo;
    return layout;
}

QString TRvdBanco::LocalPagamento() const
{
    return localPagamento_.isEmpty() ? layout_->DefaultPaymentPlace() : localPagamento_;
}

// A text made only of blanks becomes empty, which brings the layout's default place back.
void TRvdBanco::SetLocalPagamento(const QString& value) { localPagamento_ = rtl::TrimRight(value); }

// ---- TRvdBoleto --------------------------------------------------------------------------------

TRvdBoleto::TRvdBoleto(TRvdComponent* owner) : TRvdComponent(owner)
{
    banco_ = std::make_unique<TRvdBanco>(this);
    cedente_ = std::make_unique<TRvdCedente>(this);
}

TRvdBoleto::~TRvdBoleto()
{
    // Titles and issuer reach the layout through this component, so the bank goes last. Left to
    // the members, reverse declaration order would free the bank before the issuer.
    lista_.Clear();
    cedente_.reset();
    banco_.reset();
}

void TRvdBoleto::SetRvdBoletoFC(TRvdComponent* value)
{
    if (boletoFC_) RemoveFreeNotification(boletoFC_);
    boletoFC_ = value;
    // Registering lets Notification clear the pointer when the other component is destroyed first;
    // the previous one is unregistered before it is replaced.
    if (value) FreeNotification(value);
}

void TRvdBoleto::SetMAIL(TRvdComponent* value)
{
    if (mail_) RemoveFreeNotification(mail_);
    mail_ = value;
    if (value) FreeNotification(value);
}

void TRvdBoleto::Notification(TRvdComponent* component, TOperation operation)
{
    if (operation != opRemove) return;
    // Two separate tests, because the same component may be set in both roles.
    if (component == boletoFC_) boletoFC_ = nullptr;
    if (component == mail_) mail_ = nullptr;
}

TRvdTitulo* TRvdBoleto::NewTitulo()
{
    // Asked before the title is built, so a refusal leaves the list unchanged. The returned title
    // belongs to the list.
    banco_->BancoClass().CheckNewTitle();
    return lista_.Add(std::make_unique<TRvdTitulo>(this));
}

void TRvdBoleto::CheckIssuer() const
{
    const TRvdTipoCobranca tipo = banco_->TipoCobranca();
    const TRvdCedente& c = *cedente_;
    // Stops at the first missing value, so the order here decides which message appears when
    // several are missing.
    if (rtl::Trim(c.Nome).isEmpty()) throw rtl::Exception(QStringLiteral("Nome do cedente não informado"));
    if (rtl::Trim(c.Conta()).isEmpty()) throw rtl::Exception(QStringLiteral("Conta não informada"));
    if (rtl::Trim(c.ContaDigito).isEmpty() && tipo != cobBanestes && tipo != cobBanese && tipo != cobCitiBank)
        throw rtl::Exception(QStringLiteral("Dígito da conta não informado"));
    if (rtl::Trim(c.Agencia()).isEmpty()) throw rtl::Exception(QStringLiteral("Agência não informada"));
    // More banks are excused from the agency digit than from the account digit: cobItau, for
    // example, may leave this one blank but still needs the other.
    if (rtl::Trim(c.AgenciaDigito).isEmpty() && tipo != cobCaixaEconomica && tipo != cobCaixaSicob && tipo != cobItau &&
        tipo != cobBanrisul && tipo != cobBanestes && tipo != cobBanese && tipo != cobCitiBank)
        throw rtl::Exception(QStringLiteral("Dígito da agência não informado"));
}

TRvdTipoCobranca TRvdBoleto::BankNumberToTipoCobranca(int numero)
{
    switch (numero) {
    case 1: return cobBancoDoBrasil;
    case 3: return cobBancoDaAmazonia;
    case 4: return cobBancoDoNordeste;
    // Three bank numbers share one layout, so the number cannot be recovered from the kind.
    case 8:
    case 33:
    case 353: return cobSantander;
    case 21: return cobBanestes;
    case 41: return cobBanrisul;
    case 47: return cobBanese;
    case 70: return cobBRB;
    case 84: return cobUniprimeNortePR;
    case 85: return cobBancoCECRED;
    case 91: return cobUnicredRS;
    case 97: return cobCrediSIS;
    case 99: return cobUniprime;
    case 104: return cobCaixaEconomica;
    case 136: return cobUnicredES;
    case 237: return cobBradesco;
    case 246: return cobBancoABCBrasil;
    case 341: return cobItau;
    case 389: return cobBancoMercantil;
    case 399: return cobHSBC;
    case 422: return cobSafraBradesco;
    case 707: return cobDaycoval;
    case 745: return cobCitiBank;
    case 748: return cobSicred;
    case 756: return cobBancoob;
    default:
        // An unknown number is refused instead of becoming cobNenhum, which would quietly select
        // the base layout. A listed number can still lead to that base layout when
        // CreateBancoClass has no class for its kind.
        throw rtl::Exception(QStringLiteral("Erro ao configurar o tipo de cobrança.") + cnab::kCrLf +
                             QStringLiteral("Número do Banco inválido: ") + QString::number(numero));
    }
}

QString TRvdBoleto::FolderFile(const QString& folder, const QString& fileName)
{
    QString dir = folder;
    // Decided before the trailing separators are cut, since the only backslash may be among them.
    // "C:\remessa\" joined with "a.rem" gives "C:\remessa\a.rem", and "/tmp/rem//" gives
    // "/tmp/rem/a.rem".
    const bool windows = win::IsWindowsPath(dir) || dir.contains(QLatin1Char('\\'));
    while (dir.endsWith(QLatin1Char('\\')) || dir.endsWith(QLatin1Char('/'))) dir.chop(1);
    return dir + (windows ? QLatin1Char('\\') : QLatin1Char('/')) + fileName;
}

QString TRvdBoleto::RemittanceFolderFile(const QString& fileName) const { return FolderFile(DirArqRemessa, fileName); }

} // namespace rvd
