#pragma once
// What the parts of the CT-e component (its web services, its print component) use of it, without
// the parts themselves: its list of CT-e (Conhecimento items of TConhecimentos), the event batch,
// the number-range voiding, e-mail, the contingency code and the link with its print component
// (TRvdCTeDACTEClass, the base of the DACTE layouts). The component that holds the web services
// and sends through them is TRvdCTe (RvdCTe.h).

#include "fiscal/core/codes/dfeConversao.h"
#include "fiscal/core/report/RvdDFeReport.h"
#include "fiscal/cte_mdfe/CteMdfeEvento.h"
#include "fiscal/cte_mdfe/RvdDocTransporte.h"

#include <memory>
#include <vector>

namespace dfe {

class TRvdCTeBase;
class TRvdCTeDACTEClass;
class TConhecimentos;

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

class Conhecimento : public TDocTransporteItem<CteMdfe::TCTe, TRvdCTeBase> {
public:
    explicit Conhecimento(TConhecimentos& lista);

    CteMdfe::TCTe& CTe() { return FModelo; }
    const CteMdfe::TCTe& CTe() const { return FModelo; }

    // Raises "Falha na validação dos dados do CT-e ..." with the validator's message.
    void Validar();
};

// The CT-e of the file are bare or inside cteProc; Print: every CT-e through the DACTE,
// "Componente DACTE não associado." without one.
class TConhecimentos : public TDocTransporteLista<TConhecimentos, Conhecimento, TRvdCTeBase> {
public:
    explicit TConhecimentos(TRvdCTeBase& cte)
        : TDocTransporteLista(QStringLiteral("Não foi possível ler o CT-e do XML."), cte)
    {
    }
    TRvdCTeBase& RvdCTe() const { return Dono(); }
};

// The event batch of the CT-e component.
class TEventoCTe {
public:
    int idLote = 0;
    CteMdfe::TInfEventoCollectionCTe Evento;
};

class TRvdCTeBase : public TDocTransporteComImpressao<TRvdCTeDACTEClass> {
public:
    ~TRvdCTeBase() override;

    TConhecimentos& Conhecimentos() const { return *FConhecimentos; }
    TEventoCTe& EventoCTe() const { return *FEventoCTe; }
    CteMdfe::TinutCTe& InutCTe() const { return *FInutCTe; }

    // The CT-e folder; empty: the saving folder.
    QString PathCTe;
    QString PastaDocumentos() const override { return PathCTe; }

    TStatusRvdCTe Status() const { return TStatusRvdCTe(StatusCodigo()); }
    void SetStatus(TStatusRvdCTe s) { MudaStatus(s); }

    TRvdCTeDACTEClass* DACTE() const { return Impressao(); }
    void SetDACTE(TRvdCTeDACTEClass* value) { LigaImpressao(value); }

    static QString ContingencyKey(const CteMdfe::TCTe& cte) { return CteMdfe::ContingencyKey(cte); }
    static bool CstatConfirmada(int cStat) { return cStat == 100 || cStat == 150; }

    QString GetNomeModeloDFe() override { return QStringLiteral("CTe"); }
    QString GetNameSpaceURI() override { return CteMdfe::kNsCte; }

protected:
    // Made as a TRvdCTe.
    explicit TRvdCTeBase(rvd::TRvdComponent* AOwner);

private:
    std::unique_ptr<TConhecimentos> FConhecimentos;
    std::unique_ptr<TEventoCTe> FEventoCTe;
    std::unique_ptr<CteMdfe::TinutCTe> FInutCTe;
};

// The base of the CT-e print components; each print operation of the base raises its name.
class TRvdCTeDACTEClass : public TDocTransporteImpressao<TRvdCTeBase, CteMdfe::TCTe> {
public:
    // Anything but a CT-e component raises "DACTE deve ser do tipo TRvdCTE".
    explicit TRvdCTeDACTEClass(rvd::TRvdComponent* AOwner = nullptr);
    ~TRvdCTeDACTEClass() override;

    TRvdCTeBase* RvdCTE() const { return Componente(); }
    void SetRvdCTE(rvd::TRvdComponent* value) { LigaComponente(value); }

    bool ImprimirHoraSaida = false;
    QString ImprimirHoraSaida_Hora;
    TdfeTipoImpressao TipoDACTE = tiSemGeracao;
    TdfeTamanhoPapel TamanhoPapel = tpA4;
    bool ExibeResumoCanhoto = false;
    bool EPECEnviado = false;
    TPosRecibo PosCanhoto = prCabecalho;
    bool ImprimeDescPorc = false;

    virtual void ImprimirDACTE(CteMdfe::TCTe* cte = nullptr);
    virtual void ImprimirDACTEPDF(CteMdfe::TCTe* cte = nullptr);
    virtual void ImprimirINUTILIZACAO(CteMdfe::TCTe* cte = nullptr);
    virtual void ImprimirINUTILIZACAOPDF(CteMdfe::TCTe* cte = nullptr);
    void ImprimirDocumento(CteMdfe::TCTe* cte) final { ImprimirDACTE(cte); }
    void ImprimirDocumentoPDF(CteMdfe::TCTe* cte) final { ImprimirDACTEPDF(cte); }
};

} // namespace dfe
