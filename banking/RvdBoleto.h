#pragma once
// The boleto component: the issuer (cedente), the titles, the bank selector with the current bank
// layout, and the framing of remittance and return files. A bank layout derives from
// TRvdBancoClass and overrides the slots its bank defines; the base answers the rest.

#include "banking/RvdOcorrencia.h"
#include "banking/RvdRetorno.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rvd/RvdComponent.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace rvd {

class TRvdBoleto;
class TRvdBanco;
class TRvdBancoClass;
class TRvdTitulo;

enum TRvdLayoutRemessa { c400 = 0, c240 = 1 };

// Only the values of the layouts built here are fixed; the others name the banks the selector
// knows by number, whose layouts come later.
enum TRvdTipoCobranca {
    cobNenhum = 0,
    cobBancoDoBrasil = 1,
    cobSantander = 2,
    cobCaixaEconomica = 3,
    cobCaixaSicob = 4,
    cobBradesco = 5,
    cobItau = 6,
    cobBancoMercantil = 7,
    cobSicred = 8,
    cobBancoob = 9,
    cobBanrisul = 10,
    cobBanestes = 11,
    cobHSBC = 12,
    cobBancoDoNordeste = 13,
    cobBRB = 14,
    cobBanese = 15,
    cobSafraBradesco = 16,
    cobBancoCECRED = 17,
    cobUniprime = 18,
    cobUnicredRS = 19,
    cobBancoDaAmazonia = 20,
    cobCrediSIS = 21,
    cobUnicredES = 22,
    cobCitiBank = 23,
    cobBancoABCBrasil = 24,
    cobDaycoval = 25,
    cobUniprimeNortePR = 31
};

enum TRvdPessoa { pFisica = 0, pJuridica = 1, pOutras = 2 };
enum TRvdTipoCarteira { tctSimples, tctRegistrada, tctEletronica };
enum TRvdResponEmissao { tbCliEmite, tbBancoEmite, tbBancoReemite, tbBancoNaoReemite, tbBancoPreEmite };
enum TRvdCaracTitulo { tcSimples, tcVinculada, tcCaucionada, tcDescontada, tcVendor };
enum TRvdIdentDistribuicao { tbBancoDistribui, tbClienteDistribui };

// ---- Check digits -----------------------------------------------------------------------------
enum class TRvdCalcDigFormula { frModulo10, frModulo11 };

// Modulus 10 or 11 over a digit text, weights cycling from PesoInicial to PesoFinal starting at
// the rightmost digit. Modulus 10 sums the digits of two-digit products.
class TRvdCalcDigito {
public:
    QString Documento;
    int PesoInicial = 2;
    int PesoFinal = 9;
    TRvdCalcDigFormula FormulaDigito = TRvdCalcDigFormula::frModulo11;

    void Calcular();
    int SomaDigitos = 0;
    int ModuloFinal = 0; // the remainder
    int DigitoFinal = 0; // modulus minus the remainder, 0 for modulus 10 when the remainder is 0
};

// ---- Issuer, payer, title ------------------------------------------------------------------------
class TRvdCedente : public TRvdComponent {
public:
    explicit TRvdCedente(TRvdBoleto* owner);

    QString Nome, FantasiaCedente, CodigoCedente, CodigoTransmissao, AgenciaDigito, ContaDigito;
    QString DigitoVerificadorAgenciaConta, Modalidade, Convenio, Operacao;
    QString Logradouro, NumeroRes, Complemento, Bairro, Cidade, UF, CEP, Telefone;
    TRvdTipoCarteira TipoCarteira = tctSimples;
    TRvdResponEmissao ResponEmissao = tbCliEmite;
    TRvdCaracTitulo CaracTitulo = tcSimples;
    TRvdIdentDistribuicao IdentDistribuicao = tbClienteDistribui;
    int TipoDocumento = 0;

    const QString& Agencia() const { return agencia_; }
    void SetAgencia(const QString& value);
    const QString& Conta() const { return conta_; }
    void SetConta(const QString& value);
    const QString& CNPJCPF() const { return cnpjCpf_; }
    void SetCNPJCPF(const QString& value);
    TRvdPessoa TipoInscricao() const { return tipoInscricao_; }
    void SetTipoInscricao(TRvdPessoa value) { tipoInscricao_ = value; }

    // The document a return file names, with its kind; a blank, zero or invalid one leaves both
    // as configured.
    void TakeDocument(TRvdPessoa kind, const QString& document);

    // Every value of the issuer, for the return reader that has to leave it as it found it.
    void Assign(const TRvdCedente& other);

private:
    TRvdBoleto* boleto_;
    QString agencia_, conta_, cnpjCpf_;
    TRvdPessoa tipoInscricao_ = pJuridica;
};

class TRvdSacadoAvalista {
public:
    TRvdPessoa Pessoa = pFisica;
    QString NomeAvalista, CNPJCPF, Logradouro, Numero, Complemento, Bairro, Cidade, UF, CEP, Email;
};

class TRvdSacado {
public:
    TRvdSacadoAvalista SacadoAvalista;
    TRvdPessoa Pessoa = pFisica;
    QString NomeSacado, CNPJCPF, Logradouro, Numero, Complemento, Bairro, Cidade, UF, CEP, Email;
};

class TRvdTituloLiquidacao {
public:
    int Banco = 0;
    QString Agencia, Origem, FormaPagto;
};

class TRvdOcorrencia {
public:
    explicit TRvdOcorrencia(const TRvdTitulo* titulo) : titulo_(titulo) {}
    TRvdTipoOcorrencia Tipo;
    QString GetDescription() const; // the layout's text for Tipo

private:
    const TRvdTitulo* titulo_;
};

class TRvdTitulo {
public:
    explicit TRvdTitulo(TRvdBoleto* owner);
    TRvdTitulo(const TRvdTitulo&) = delete;
    TRvdTitulo& operator=(const TRvdTitulo&) = delete;

    TRvdBoleto* RvdBoleto() const { return boleto_; }

    QString Instrucao1, Instrucao2, Instrucao3, LocalPagamento, SeuNumero, NumeroDocumento;
    QString EspecieDoc = QStringLiteral("DM");
    QString UsoBanco, EspecieMod, CodigoLiquidacao, DescricaoLiquidacao, Competencia, ArquivoLogoEmp;
    QString Referencia, Versao;
    rtl::TDateTime DataDocumento = 0, DataProcessamento = 0, DataOcorrencia = 0, DataCredito = 0;
    rtl::TDateTime DataAbatimento = 0, DataDesconto = 0, DataDesconto2 = 0, DataMoraJuros = 0;
    rtl::TDateTime DataMulta = 0, DataProtesto = 0, DataNegativacao = 0, DataBaixa = 0;
    rtl::TDateTime DataLimitePagto = 0;
    rtl::Currency ValorDescontoAntDia, ValorDespesaCobranca, ValorAbatimento, ValorDesconto;
    rtl::Currency ValorDesconto2, ValorMoraJuros, ValorIOF, ValorOutrasDespesas, ValorOutrosCreditos;
    rtl::Currency ValorRecebido, ValorPago;
    double PercentualMulta = 0; // the fine amount when MultaValorFixo
    int Parcela = 0, TotalParcelas = 0, DiasDeProtesto = 0, DiasDeNegativacao = 0;
    int TipoDesconto = 0, TipoDesconto2 = 0;
    int TipoDiasProtesto = 0, TipoDiasNegativacao = 0; // 1 = business days
    int TipoImpressao = 1;
    int Aceite = 1;     // 0 = accepted
    int BancoEmite = 0; // 0 issuer prints, 1 bank prints, 2 bank e-mails
    int CodigoNegativacao = 0;
    int CodigoMoraJuros = 0;
    TRvdCaracTitulo CaracTitulo = tcSimples;
    bool MultaValorFixo = false, Verso = false;
    QStringList Mensagem, ListaAuxiliar1, ListaAuxiliar2, Detalhamento;
    QStringList MotivoRejeicaoComando, DescricaoMotivoRejeicaoComando;
    TRvdSacado Sacado;
    TRvdTituloLiquidacao Liquidacao;
    TRvdOcorrencia OcorrenciaOriginal{this};

    const QString& NossoNumero() const { return nossoNumero_; }
    void SetNossoNumero(const QString& value);
    const QString& Carteira() const { return carteira_; }
    void SetCarteira(const QString& value);
    rtl::TDateTime Vencimento() const { return vencimento_; }
    void SetVencimento(rtl::TDateTime value);
    rtl::Currency ValorDocumento() const { return valorDocumento_; }
    void SetValorDocumento(rtl::Currency value);
    const QString& CodigoMora() const { return codigoMora_; }
    void SetCodigoMora(const QString& value);
    const QString& CodigoGeracao() const { return codigoGeracao_; }
    void SetCodigoGeracao(const QString& value);

private:
    TRvdBancoClass& Layout() const;

    TRvdBoleto* boleto_;
    QString nossoNumero_, carteira_, codigoMora_;
    QString codigoGeracao_ = QStringLiteral("2");
    rtl::TDateTime vencimento_ = 0;
    rtl::Currency valorDocumento_;
};

// The titles of the component, in the order they were added.
class TListadeBoletos {
public:
    int Count() const { return int(items_.size()); }
    TRvdTitulo* GetItem(int index) const { return items_.at(size_t(index)).get(); }
    TRvdTitulo* operator[](int index) const { return GetItem(index); }
    int IndexOf(const TRvdTitulo* titulo) const; // -1 when not in the list
    TRvdTitulo* Add(std::unique_ptr<TRvdTitulo> titulo);
    void Clear() { items_.clear(); }

private:
    std::vector<std::unique_ptr<TRvdTitulo>> items_;
};

// ---- Bank layout base ----------------------------------------------------------------------------
class TRvdBancoClass {
public:
    explicit TRvdBancoClass(TRvdBanco* banco);
    virtual ~TRvdBancoClass();
    TRvdBancoClass(const TRvdBancoClass&) = delete;
    TRvdBancoClass& operator=(const TRvdBancoClass&) = delete;

    int Digito = 0;
    QString Nome = QStringLiteral("Não definido");
    int Numero = 0;
    TRvdCalcDigito CalcDigito;
    int TamanhoAgencia = 4;
    int TamanhoCarteira = 0;
    int TamanhoConta = 10;
    int TamanhoMaximoNossoNum = 10;
    QStringList OrientacoesBanco;
    QString CodigosMoraAceitos = QStringLiteral("12");
    QString CodigosGeracaoAceitos = QStringLiteral("0123456789");
    int NumeroCorrespondente = 0;
    int LayoutVersaoArquivo = 0;
    int LayoutVersaoLote = 0;
    int CasasDecimaisMoraJuros = 2;

    TRvdBanco* RvdBanco() const { return banco_; }
    TRvdBoleto& Boleto() const;

    // Slots, in their order.
    virtual QString DefaultPaymentPlace() const;
    virtual QString DueDateFactor(rtl::TDateTime date) const;
    virtual QString BarcodeCheckDigit(const QString& barcode43) const;
    virtual QString FormatInterestAmount(int width, const TRvdTitulo& titulo) const;
    virtual QString NossoNumeroCheckDigit(const TRvdTitulo& titulo) const;
    virtual int MaxNossoNumeroLength(const QString& carteira, const QString& nossoNumero,
                                     const QString& convenio) const;
    virtual QString DiscountKindCode(int kind) const;
    virtual QString OccurrenceDescription(const TRvdTipoOcorrencia& tipo) const;
    virtual TRvdTipoOcorrencia OccurrenceCodeToType(int code) const;
    virtual QString OccurrenceTypeToCode(const TRvdTipoOcorrencia& tipo) const;
    virtual QString RejectionReasonDescription(const TRvdTipoOcorrencia& tipo, int code) const;
    virtual QString RejectionReasonDescriptionText(const TRvdTipoOcorrencia& tipo, const QString& code) const;
    virtual TRvdTipoOcorrencia RemittanceCodeToOccurrenceType(int code) const;
    virtual QString OccurrenceTypeToRemittanceCode(const TRvdTitulo& titulo) const;
    virtual QString BuildBarcode(const TRvdTitulo& titulo) const;
    virtual QString FormatNossoNumeroField(const TRvdTitulo& titulo) const;
    virtual QString BuildDigitableLine(const QString& barcode) const;
    virtual QString FormatIssuerCodeField(const TRvdTitulo& titulo) const;
    virtual QString FormatCarteiraField(const TRvdTitulo& titulo) const;
    virtual void WriteHeader400(int numeroRemessa, QStringList& lines) const;
    virtual QString WriteHeader240(int numeroRemessa) const;
    virtual void WriteDetail400(const TRvdTitulo& titulo, QStringList& lines) const;
    virtual QString WriteDetail240(const TRvdTitulo& titulo) const;
    virtual void WriteTrailer400(QStringList& lines) const;
    virtual QString WriteTrailer240(const QStringList& lines) const;
    virtual void ReadReturn400(const QStringList& lines);
    virtual void ReadReturn240(const QStringList& lines);
    virtual QString RemittanceFileName() const;
    virtual void CheckReturnIssuer(const QString& agencia, const QString& conta, bool numerico,
                                   const QString& cnpjCpf) const;

    // The return framing. ReadReturn400 and ReadReturn240 of this class check the whole file
    // against the layout's description (structure, trailer and its counts, every record's account,
    // segments paired by their letters), then call the layout's readers below for the header and
    // each title, and refuse a settled title without a valid payment and credit date. A layout
    // whose description says it has no reader of that kind keeps "Função ... não implementada".
    virtual TRvdRetorno400 ReturnLayout400() const;
    virtual TRvdRetorno240 ReturnLayout240() const;
    // The header's own values (file number, dates) and, with LeCedenteRetorno, the issuer.
    // `primeiroTitulo` is the first title record, empty when the file has none.
    virtual void ReadReturnHeader400(const QString& header, const QString& primeiroTitulo);
    virtual void ReadReturnDetail400(const QString& line, int lineNo, TRvdTitulo& titulo);
    virtual void ReadReturnHeader240(const QString& header);
    // Called with 'T' and then 'U' for each title.
    virtual void ReadReturnSegment240(QChar segmento, const QString& line, int lineNo, TRvdTitulo& titulo);

    // Whether TRvdTitulo.SetNossoNumero pads a number of the carteira with zeros to its length;
    // a layout that pads the number in its own formatting keeps the digits as given.
    virtual bool ZeroFillsNossoNumero(const QString& carteira) const;
    // Refuses, before it joins the list, a title the issuer's settings leave without a valid
    // number at all. The base refuses none.
    virtual void CheckNewTitle() const;

    // A title's value a boleto can carry: from 0,00 to 99.999.999,99, the ten digits of the bar
    // code. Raises the refusal for any other, before a boleto, a print or a file line is made.
    void CheckTitleValue(const TRvdTitulo& titulo) const;

protected:
    // The bar code of a title from the layout's free field: the value checked, a nosso número
    // required, the free field 25 digits, the result 44.
    QString AssembleBarcode(const TRvdTitulo& titulo, const QString& campoLivre) const;
    // "Título 123/1: " for the refusals.
    static QString TitleRef(const TRvdTitulo& titulo);

    // "Função %s não implementada  para o banco %s"
    [[noreturn]] void RaiseNotImplemented(const QString& funcao) const;

private:
    TRvdBanco* banco_;
};

// ---- Bank selector -------------------------------------------------------------------------------
class TRvdBanco : public TRvdComponent {
public:
    // Raises "Aowner deve ser do tipo TRvdBoleto" for any other owner.
    explicit TRvdBanco(TRvdComponent* owner);
    ~TRvdBanco() override;

    TRvdBoleto& Boleto() const { return *boleto_; }

    TRvdTipoCobranca TipoCobranca() const { return tipoCobranca_; }
    // Frees the current layout object and creates the chosen bank's, so it starts afresh.
    void SetTipoCobranca(TRvdTipoCobranca value);

    int Numero() const { return layout_->Numero; }
    int Digito() const { return layout_->Digito; }
    QString Nome() const { return layout_->Nome; }
    int NumeroCorrespondente() const { return layout_->NumeroCorrespondente; }
    int LayoutVersaoArquivo() const { return layout_->LayoutVersaoArquivo; }
    void SetLayoutVersaoArquivo(int v) { layout_->LayoutVersaoArquivo = v; }
    int LayoutVersaoLote() const { return layout_->LayoutVersaoLote; }
    void SetLayoutVersaoLote(int v) { layout_->LayoutVersaoLote = v; }
    int CasasDecimaisMoraJuros() const { return layout_->CasasDecimaisMoraJuros; }
    void SetCasasDecimaisMoraJuros(int v) { layout_->CasasDecimaisMoraJuros = v; }
    QStringList& OrientacoesBanco() { return layout_->OrientacoesBanco; }
    int GetTamanhoMaximoNossoNum() const { return layout_->TamanhoMaximoNossoNum; }
    void SetTamanhoMaximoNossoNum(int n) { layout_->TamanhoMaximoNossoNum = n; }

    // Trailing blanks cut; the layout's default place when empty.
    QString LocalPagamento() const;
    void SetLocalPagamento(const QString& value);

    TRvdBancoClass& BancoClass() const { return *layout_; }

    // What the boleto print asks of the current layout.
    QString FormatNossoNumeroField(const TRvdTitulo& titulo) const { return layout_->FormatNossoNumeroField(titulo); }
    QString BuildBarcode(const TRvdTitulo& titulo) const { return layout_->BuildBarcode(titulo); }
    QString BuildDigitableLine(const QString& barcode) const { return layout_->BuildDigitableLine(barcode); }

    // Puts another layout object in place of the current one and gives the old one back; the
    // return reader uses it to undo a bank switch, tests to run a layout of their own.
    std::unique_ptr<TRvdBancoClass> ExchangeLayout(std::unique_ptr<TRvdBancoClass> layout, TRvdTipoCobranca tipo);

private:
    TRvdBoleto* boleto_;
    TRvdTipoCobranca tipoCobranca_ = cobNenhum;
    std::unique_ptr<TRvdBancoClass> layout_;
    QString localPagamento_;
};

// A new layout object of the chosen bank (the base layout for a bank not built yet).
std::unique_ptr<TRvdBancoClass> CreateBancoClass(TRvdTipoCobranca tipo, TRvdBanco* banco);

// ---- Component -----------------------------------------------------------------------------------
class TRvdBoleto : public TRvdComponent {
public:
    explicit TRvdBoleto(TRvdComponent* owner = nullptr);
    ~TRvdBoleto() override;

    TRvdBanco& Banco() const { return *banco_; }
    TRvdCedente& Cedente() const { return *cedente_; }
    TListadeBoletos& ListadeBoletos() { return lista_; }
    const TListadeBoletos& ListadeBoletos() const { return lista_; }

    // Not owned: the print engine and the mail component of the later screens.
    TRvdComponent* RvdBoletoFC() const { return boletoFC_; }
    void SetRvdBoletoFC(TRvdComponent* value);
    TRvdComponent* MAIL() const { return mail_; }
    void SetMAIL(TRvdComponent* value);

    QString DirArqRemessa, NomeArqRemessa, DirArqRetorno, NomeArqRetorno;
    TRvdLayoutRemessa LayoutRemessa = c400;
    int NumeroArquivo = 0;
    rtl::TDateTime DataArquivo = 0;
    rtl::TDateTime DataCreditoLanc = 0;
    bool LeCedenteRetorno = false;
    bool Homologacao = false;
    bool ImprimirMensagemPadrao = true;
    bool RemoveAcentosArqRemessa = false;

    // Today and now for the titles and the files; tests fix it.
    std::function<rtl::TDateTime()> Clock = [] { return rtl::Now(); };

    TRvdTitulo* NewTitulo();
    // Returns the full name of the file written.
    QString GerarRemessa(int numeroRemessa);
    void LerRetorno();
    void CheckIssuer() const;
    static TRvdTipoCobranca BankNumberToTipoCobranca(int numero);

    // DirArqRemessa joined with a file name.
    QString RemittanceFolderFile(const QString& fileName) const;
    // A folder joined with a file name, with the folder's own separator.
    static QString FolderFile(const QString& folder, const QString& fileName);

protected:
    void Notification(TRvdComponent* component, TOperation operation) override;

private:
    std::unique_ptr<TRvdCedente> cedente_;
    std::unique_ptr<TRvdBanco> banco_;
    TListadeBoletos lista_;
    TRvdComponent* boletoFC_ = nullptr;
    TRvdComponent* mail_ = nullptr;
};

} // namespace rvd
