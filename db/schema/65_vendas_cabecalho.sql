-- The document header's payment plan: the entry percentage of a plan, read when a document is shown.
ALTER TABLE CAD_FORMAPGTO ADD FORMAPGTO_PCENTRADA DOUBLE PRECISION;
-- The partner of a payable, carried from the document header when it is posted.
ALTER TABLE PARCELAS_PAGAR ADD COD_CLIENTE INTEGER;
-- The payables pickers of a purchase: employee, group, vehicle and department of every payable.
ALTER TABLE PARCELAS_PAGAR ADD COD_FUNCIONARIO INTEGER;
ALTER TABLE PARCELAS_PAGAR ADD COD_SETOR INTEGER;
ALTER TABLE PARCELAS_PAGAR ADD VEIC_CODIGO INTEGER;
ALTER TABLE PARCELAS_PAGAR ADD COD_DEPARTAMENTO INTEGER;
