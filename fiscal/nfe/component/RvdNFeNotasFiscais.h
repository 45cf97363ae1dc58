#pragma once
// The documents an NF-e component works on: each entry owns its model with its writer and
// reader, keeps its XML texts and the result of its validation, and signs, validates, saves and
// reads itself. Texts are Unicode throughout and are written as UTF-8, so a loaded signed
// document keeps its exact bytes.

#include "fiscal/nfe/component/RvdNFeBase.h"

#include <QString>

#include <memory>
#include <vector>

class QIODevice;

namespace nfe {
class TNFe;
class TNFeW;
class TNFeR;
} // namespace nfe

namespace dfe {

class TNotasFiscais;

class NotaFiscal {
public:
    explicit NotaFiscal(TNotasFiscais& Collection);
    ~NotaFiscal();
    NotaFiscal(const NotaFiscal&) = delete;
    NotaFiscal& operator=(const NotaFiscal&) = delete;

    nfe::TNFe& NFe() { return *FNFe; }

    QString GerarXML();
    void Assinar();
    void Validar();
    bool LerXML(const QString& AXML);
    // Copia: the file is a draft kept for the record (written in place, see TRvdDFe::Gravar), and so
    // are the later writes of this document to the same file.
    bool GravarXML(const QString& NomeArquivo = QString(), const QString& PathArquivo = QString(), bool Copia = false);
    bool EhCopia(const QString& Arquivo) const { return !FArqCopia.isEmpty() && Arquivo == FArqCopia; }
    bool GravarStream(QIODevice& AStream);
    QString CalcularNomeArquivoCompleto(QString NomeArquivo = QString(), QString PathArquivo = QString());
    void Imprimir();
    // The XML goes as the attachment NumID + "-nfe.xml"; with EnviaPDF and a linked print
    // component its PDF is written and attached too.
    void EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList* sMensagem = nullptr,
                     bool EnviaPDF = true, const QStringList* sCC = nullptr, const QStringList* Anexos = nullptr,
                     const QStringList* sReplyTo = nullptr);

    QString NumID() const;
    int cStat() const;
    QString Msg() const;
    bool Confirmada() const { return TRvdNFeBase::CstatConfirmada(cStat()); }
    bool Processada() const { return TRvdNFeBase::CstatProcessado(cStat()); }

    const QString& XMLOriginal() const { return FXMLOriginal; }
    void SetXMLOriginal(const QString& AValue);
    // Signs first when there is no signed text yet.
    const QString& XMLAssinado();
    const QString& Alertas() const { return FAlertas; }
    const QString& ErroValidacao() const { return FErroValidacao; }
    const QString& ErroValidacaoCompleto() const { return FErroValidacaoCompleto; }
    QString NomeArq;

private:
    QString EscreverXML();
    // GerarXML as the declared UTF-8 bytes, without the text: the unsigned document is not kept.
    QByteArray GerarXMLUTF8();
    void DepoisDeEscrever(const QString& idAnterior);

    TNotasFiscais& FColecao;
    TRvdNFeBase& FNFeComp;
    std::unique_ptr<nfe::TNFe> FNFe;
    std::unique_ptr<nfe::TNFeW> FNFeW;
    std::unique_ptr<nfe::TNFeR> FNFeR;
    QString FXMLOriginal;
    QString FXMLAssinado;
    QString FArqCopia; // the draft's file
    QString FAlertas;
    QString FErroValidacao;
    QString FErroValidacaoCompleto;
};

class TNotasFiscais {
public:
    // AOwner must be an NF-e component.
    explicit TNotasFiscais(rvd::TRvdComponent* AOwner);
    ~TNotasFiscais();

    TRvdNFeBase& RvdNFe() const { return *FRvdNFe; }
    TConfiguracoesNFe& Configuracoes() const { return FRvdNFe->Configuracoes(); }

    NotaFiscal& Add();
    NotaFiscal& Items(int Index) const { return *FItens.at(size_t(Index)); }
    NotaFiscal& GetItem(int Index) const { return Items(Index); }
    int Count() const { return int(FItens.size()); }
    void Clear() { FItens.clear(); }

    void GerarNFe();
    void Assinar();
    void Validar();
    void ImprimirPDF();
    bool LoadFromFile(const QString& CaminhoArquivo, bool AGerarNFe = false);
    bool LoadFromString(const QString& AXMLString, bool AGerarNFe = false);

private:
    TRvdNFeBase* FRvdNFe;
    std::vector<std::unique_ptr<NotaFiscal>> FItens;
};

} // namespace dfe
