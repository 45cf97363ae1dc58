#pragma once
// The CT-e component: its list of CT-e (Conhecimento items of TConhecimentos), the event batch,
// the number-range voiding, the web-service calls, e-mail, the contingency code and the link
// with its print component (TRvdCTeDACTEClass, the base of the DACTE layouts).

#include "fiscal/core/codes/dfeConversao.h"
#include "fiscal/core/report/RvdDFeReport.h"
#include "fiscal/cte_mdfe/CteMdfeEvento.h"
#include "fiscal/cte_mdfe/RvdDocTransporte.h"

#include <memory>
#include <vector>

namespace dfe {

class TRvdCTe;
class TRvdCTeDACTEClass;
class TConhecimentos;
class TCTeWebServices;

enum TStatusRvdCTe {
    stCTeIdle = 0,
    stCTeStatusServico = 1,
    stCTeRecepcao = 2,
    stCTeRetRecepcao = 3,
    stCTeConsulta = 4,
    stCTeCancelamento = 5,
    stCTeInutilizacao = 6,
    stCTeRecibo = 7,
    stCTeCadastro = 8,
    stCTeEmail = 9,
    stCTeEvento = 10
};

class Conhecimento : public TDocTransporteItem<CteMdfe::TCTe> {
public:
    explicit Conhecimento(TConhecimentos& lista);

    CteMdfe::TCTe& CTe() { return FModelo; }
    const CteMdfe::TCTe& CTe() const { return FModelo; }

    void Assinar();
    // Raises "Falha na validação dos dados do CT-e ..." with the validator's message.
    void Validar();
    // Key + "-cte.xml" in the CT-e folder unless a name or folder is given; the full name.
    QString GravarXML(const QString& nome = QString(), const QString& pasta = QString());
    void Imprimir();
    // The XML goes from memory as key + "-cte.xml"; with EnviaPDF and a DACTE its PDF
    // (key + "-cte.pdf" in the DACTE's PDF folder) goes too.
    void SendEmail(const QString& para, const QString& assunto, const QStringList* linhas = nullptr,
                   bool EnviaPDF = true, const QStringList* cc = nullptr, const QStringList* anexos = nullptr,
                   const QStringList* replyTo = nullptr);

private:
    TConhecimentos& FLista;
};

// The CT-e of the file are bare or inside cteProc.
class TConhecimentos : public TDocTransporteLista<TConhecimentos, Conhecimento> {
public:
    explicit TConhecimentos(TRvdCTe& cte)
        : TDocTransporteLista(QStringLiteral("Não foi possível ler o CT-e do XML.")), FCTe(cte)
    {
    }
    TRvdCTe& RvdCTe() const { return FCTe; }

    // Every CT-e through the DACTE; "Componente DACTE não associado." without one.
    void Print();

private:
    TRvdCTe& FCTe;
};

// The event batch of the CT-e component.
class TEventoCTe {
public:
    int idLote = 0;
    CteMdfe::TInfEventoCollectionCTe Evento;
};

class TRvdCTe : public TRvdDocTransporte {
public:
    explicit TRvdCTe(rvd::TRvdComponent* AOwner = nullptr);
    ~TRvdCTe() override;

    TConhecimentos& Conhecimentos() const { return *FConhecimentos; }
    TEventoCTe& EventoCTe() const { return *FEventoCTe; }
    CteMdfe::TinutCTe& InutCTe() const { return *FInutCTe; }
    TCTeWebServices& WebServices() const { return *FWebServices; }

    // The CT-e folder; empty: the saving folder.
    QString PathCTe;

    TStatusRvdCTe Status() const { return TStatusRvdCTe(StatusCodigo()); }
    void SetStatus(TStatusRvdCTe s) { MudaStatus(s); }

    // Two-way: the print component points back; cleared when either side goes away.
    TRvdCTeDACTEClass* DACTE() const { return FDACTE; }
    void SetDACTE(TRvdCTeDACTEClass* value);

    // Signs, validates and sends the list as one batch (1 when synchronous, at most 50
    // otherwise), processes the answer and, with imprimir and a DACTE, prints the authorised ones.
    bool SendWithBatchNumber(int lote, bool imprimir = false, bool sincrono = true);
    // The status of the key (after emptying the list), or of each loaded CT-e.
    bool QueryProtocol(const QString& chave = QString());
    // Completes the batch of events from the loaded CT-e and sends it (1 to 20 events).
    bool SendEvent(int idLote);
    void PrintEvent();
    void PrintEventPDF();

    static QString ContingencyKey(const CteMdfe::TCTe& cte) { return CteMdfe::ContingencyKey(cte); }
    static bool CstatConfirmada(int cStat) { return cStat == 100 || cStat == 150; }

    QString GetNomeModeloDFe() override { return QStringLiteral("CTe"); }
    QString GetNameSpaceURI() override { return CteMdfe::kNsCte; }

protected:
    void Notification(rvd::TRvdComponent* component, rvd::TOperation operation) override;

private:
    std::unique_ptr<TConhecimentos> FConhecimentos;
    std::unique_ptr<TEventoCTe> FEventoCTe;
    std::unique_ptr<CteMdfe::TinutCTe> FInutCTe;
    std::unique_ptr<TCTeWebServices> FWebServices;
    TRvdCTeDACTEClass* FDACTE = nullptr;
};

// The base of the CT-e print components; each print operation of the base raises its name.
class TRvdCTeDACTEClass : public TRvdDFeReport {
public:
    explicit TRvdCTeDACTEClass(rvd::TRvdComponent* AOwner = nullptr);
    ~TRvdCTeDACTEClass() override;

    TRvdCTe* RvdCTE() const { return FRvdCTe; }
    // Anything but a CT-e component raises "DACTE deve ser do tipo TRvdCTE".
    void SetRvdCTE(rvd::TRvdComponent* value);

    bool ImprimirHoraSaida = false;
    QString ImprimirHoraSaida_Hora;
    TdfeTipoImpressao TipoDACTE = tiSemGeracao;
    TdfeTamanhoPapel TamanhoPapel = tpA4;
    QString Protocolo;
    bool Cancelada = false;
    bool ExibeResumoCanhoto = false;
    bool EPECEnviado = false;
    TPosRecibo PosCanhoto = prCabecalho;
    bool ImprimeDescPorc = false;

    virtual void ImprimirDACTE(CteMdfe::TCTe* cte = nullptr);
    virtual void ImprimirDACTEPDF(CteMdfe::TCTe* cte = nullptr);
    virtual void ImprimirEVENTO(CteMdfe::TCTe* cte = nullptr);
    virtual void ImprimirEVENTOPDF(CteMdfe::TCTe* cte = nullptr);
    virtual void ImprimirINUTILIZACAO(CteMdfe::TCTe* cte = nullptr);
    virtual void ImprimirINUTILIZACAOPDF(CteMdfe::TCTe* cte = nullptr);

protected:
    void Notification(rvd::TRvdComponent* component, rvd::TOperation operation) override;

private:
    TRvdCTe* FRvdCTe = nullptr;
};

} // namespace dfe
