-- The employees the delivery panel offers as delivery people.
ALTER TABLE FUNCIONARIO ADD FUNC_ENTREGADOR INTEGER;

-- The area code the delivery phone starts with; "(66)" when empty.
ALTER TABLE EMPRESA ADD EMPRESA_DDD VARCHAR(10);
