org d.b
goto far   // its address would end at step 195
far: stop
end
