; Long enough to be cancelled: three nested loops of 250 rounds each.
	processor KC628
i = 0
	while i < 250
j = 0
	while j < 250
k = 0
	while k < 250
k = k + 1
	endw
j = j + 1
	endw
i = i + 1
	endw
	end
